/*
 * Plays the part of an advertising network inside the game. Ads take an id from the service and
 * hand it their loads and showings; answers and events are queued as closures tagged with that id,
 * and pump, run in the update step from the persistent root, raises those that are due while the
 * ad still lives. A shown video is an overlay whose countdown, close button and removal lead back
 * to the service. Ads and components that may outlive the service hold a weak pointer to alive_,
 * which expires with it.
 */
#include "engine/services/SimulatedAdsService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/Screens.h"
#include "engine/scene/World.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/ServicePump.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace {

constexpr const char* kNoFill = "No fill (simulated network)";
// A standard banner is 320 x 50 on a phone; on the landscape board a thin strip just under
// the hero's record hides the least.
constexpr Vec2 kBannerSize{468, 22};

// Rounds up, so 4.2 seconds left reads 5 and the text reaches 0 only when no time is left; a
// negative rest counts as 0.
std::string countdownText(const SimulatedAdsService::Words& words, double secondsLeft) {
    const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0)));
    return words.countdownBefore + std::to_string(whole) + words.countdownAfter;
}

}  // namespace

// One rewarded video: created, loading, loaded, showing, then used up.
class SimulatedAdsService::Video : public RewardedVideoAd {
public:
    enum class State { Created, Loading, Loaded, Failed, Showing, Used };

    // The service must still exist when load or show is called; only the destructor allows for it
    // being gone.
    Video(SimulatedAdsService& service, std::string unitId)
        : service_(service),
          alive_(service.alive_),
          id_(service.attach()),
          unitId_(std::move(unitId)) {}
    ~Video() override {
        if (alive_.expired()) {
            return;
        }
        // The overlay stays up when its video is dropped; with showing_ cleared, closing it still
        // restores the time scale but posts no onClosed.
        if (service_.showing_ == this) {
            service_.showing_ = nullptr;
        }
        service_.detach(id_);
    }

    void load(const AdRequest& request) override {
        // A load refused here leaves the showing untouched and is not counted in videoLoads_. In
        // any other state a load starts over, so a loaded ad reports isLoaded false until the new
        // answer comes.
        if (state_ == State::Showing) {
            service_.post(id_, 0, [this] { onFailedToLoad.raise("The ad is being shown"); });
            return;
        }
        state_ = State::Loading;
        ++service_.videoLoads_;
        testAd_ = !request.testDeviceIds.empty();
        service_.startLoad(id_, unitId_, request, true, [this](bool fill) {
            state_ = fill ? State::Loaded : State::Failed;
            if (fill) {
                onLoaded.raise();
            } else {
                onFailedToLoad.raise(kNoFill);
            }
        });
    }

    bool isLoaded() const override { return state_ == State::Loaded; }

    void show() override {
        if (state_ != State::Loaded) {
            service_.post(id_, 0, [this] { onFailedToShow.raise("The ad is not ready"); });
            return;
        }
        // A refusal leaves the state at Loaded, so show can be tried again once there is a screen
        // or the other overlay has closed.
        if (!service_.beginShowing(*this, testAd_)) {
            service_.post(id_, 0, [this] { onFailedToShow.raise("Nothing to show it on"); });
            return;
        }
        state_ = State::Showing;
        service_.post(id_, 0, [this] { onOpening.raise(); });
    }

    void used() { state_ = State::Used; }
    int id() const { return id_; }

private:
    SimulatedAdsService& service_;
    std::weak_ptr<bool> alive_;
    int id_;
    std::string unitId_;
    State state_ = State::Created;
    bool testAd_ = false;
};

// A banner: it always fills, and is a strip at the top of the shown screen.
class SimulatedAdsService::Banner : public BannerAd {
public:
    Banner(SimulatedAdsService& service, std::string unitId)
        : service_(service),
          alive_(service.alive_),
          id_(service.attach()),
          unitId_(std::move(unitId)) {
        ++service_.bannersCreated_;
    }
    ~Banner() override {
        if (alive_.expired()) {
            return;
        }
        if (shown_) {
            service_.hideBannerStrip();
        }
        service_.detach(id_);
    }

    void load(const AdRequest& request) override {
        service_.startLoad(id_, unitId_, request, false, [this](bool fill) {
            loaded_ = loaded_ || fill;
            if (fill) {
                onLoaded.raise();
            }
        });
    }

    void show() override {
        if (!loaded_ || shown_) {
            return;
        }
        shown_ = true;
        service_.showBannerStrip();
    }

private:
    SimulatedAdsService& service_;
    std::weak_ptr<bool> alive_;
    int id_;
    std::string unitId_;
    bool loaded_ = false;
    bool shown_ = false;
};

// The video's countdown, on real seconds: the game's own time stands still meanwhile.
class SimulatedAdsService::Overlay : public Component {
public:
    Overlay(SimulatedAdsService& service, Label& text, double seconds)
        : service_(service), alive_(service.alive_), text_(text), left_(seconds) {}

    void finish() { left_ = 0; }

protected:
    void update() override {
        // A rest of 0 or less means the video has ended: the overlay keeps the earned text until
        // it is closed, and videoWatched is not called again each frame.
        if (alive_.expired() || left_ <= 0) {
            return;
        }
        left_ -= object().world()->time().unscaledDeltaTime;
        if (left_ > 0) {
            text_.setText(countdownText(service_.options_.words, left_));
            return;
        }
        text_.setText(service_.options_.words.earned);
        service_.videoWatched();
    }
    // Catches a screen that goes away under the video; otherwise the game would stay paused and
    // overlay_ would point at a destroyed object.
    void onDisable() override {
        if (!alive_.expired()) {
            service_.overlayGone();
        }
    }

private:
    SimulatedAdsService& service_;
    std::weak_ptr<bool> alive_;
    Label& text_;
    double left_;
};

namespace {

// Tells its owner when its object goes, however it goes.
class GoneNotice : public Component {
public:
    GoneNotice(std::weak_ptr<bool> alive, std::function<void()> gone)
        : alive_(std::move(alive)), gone_(std::move(gone)) {}
    ~GoneNotice() override {
        if (!alive_.expired()) {
            gone_();
        }
    }

private:
    std::weak_ptr<bool> alive_;
    std::function<void()> gone_;
};

}  // namespace

SimulatedAdsService::SimulatedAdsService(Screens& screens, Options options, std::uint64_t seed)
    : screens_(screens), options_(std::move(options)), rng_(seed) {
    // The pump's component lives on the persistent root and may outlast the service, so the
    // closure takes its own weak pointer; reading alive_ through this would touch a destroyed
    // object.
    std::weak_ptr<bool> alive = alive_;
    screens_.persistent()
        .root()
        .addChild("simulated_ads")
        .addComponent<ServicePump>([this, alive](double seconds) {
            if (!alive.expired()) {
                pump(seconds);
            }
        });
}

SimulatedAdsService::~SimulatedAdsService() = default;

void SimulatedAdsService::initialize(std::string_view appId) {
    appId_ = appId;
    Log::write("ads: simulated service initialised for " + appId_);
}

std::unique_ptr<RewardedVideoAd> SimulatedAdsService::createRewardedVideo(std::string_view unitId) {
    return std::make_unique<Video>(*this, std::string(unitId));
}

std::unique_ptr<BannerAd> SimulatedAdsService::createBanner(std::string_view unitId, BannerSize,
                                                            AdPosition) {
    return std::make_unique<Banner>(*this, std::string(unitId));
}

// The due time counts from now_, the real seconds pumped so far. Even a delay of 0 waits for a
// call of pump.
void SimulatedAdsService::post(int target, double delay, std::function<void()> raise,
                               bool repeatable) {
    events_.push_back({target, now_ + delay, repeatable, std::move(raise)});
}

void SimulatedAdsService::pump(double realSeconds) {
    now_ += realSeconds;
    // Only what was due when this step began: an event posted by a listener waits for the
    // next frame, so nothing is ever raised from inside the call that caused it.
    std::vector<Event> due;
    for (auto it = events_.begin(); it != events_.end();) {
        // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, yet an event due at 1.0 is raised on the tenth.
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = events_.erase(it);
        } else {
            ++it;
        }
    }
    // Due events are raised in the order they were posted, not by due time. Liveness is checked
    // before each raise because a listener may destroy an ad whose pointer the remaining closures
    // still hold.
    for (const Event& event : due) {
        const int times = event.repeatable && repeatEvents_ ? 2 : 1;
        for (int i = 0; i < times && isLive(event.target); ++i) {
            event.raise();
        }
    }
}

void SimulatedAdsService::detach(int ad) {
    live_.erase(std::remove(live_.begin(), live_.end(), ad), live_.end());
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [ad](const WaitingLoad& load) { return load.ad == ad; }),
                   waiting_.end());
}

bool SimulatedAdsService::isLive(int ad) const {
    return std::find(live_.begin(), live_.end(), ad) != live_.end();
}

void SimulatedAdsService::startLoad(int ad, const std::string& unitId, const AdRequest& request,
                                    bool canFail, std::function<void(bool)> answer) {
    requests_.push_back({unitId, request});
    if (requests_.size() > kRememberedLoads) {
        requests_.pop_front();
    }
    // A new load of the same ad replaces the one still waiting.
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [ad](const WaitingLoad& load) { return load.ad == ad; }),
                   waiting_.end());
    // The serial ties a timer to one load. With a delay of 2, a load at 0 and another at 1 leave
    // two timers: the first finds its serial gone at 2, the second answers at 3.
    const int serial = ++serials_;
    waiting_.push_back({serial, ad, std::move(answer)});
    if (loadMode_ == LoadMode::Held) {
        return;
    }
    const bool fails =
        canFail && (options_.failureRate >= 1 || rng_.value() < options_.failureRate);
    // Not repeatable, because resolve does the doubling itself: a second resolve with the same
    // serial would find nothing.
    post(
        ad, options_.loadDelaySeconds, [this, serial, fails] { resolve(serial, !fails); }, false);
}

void SimulatedAdsService::resolve(int serial, bool fill) {
    const auto it =
        std::find_if(waiting_.begin(), waiting_.end(),
                     [serial](const WaitingLoad& load) { return load.serial == serial; });
    if (it == waiting_.end()) {
        return;  // answered already, or its ad is gone
    }
    int ad = it->ad;
    // Taken out of the list before it is called, since a listener may load again or drop the ad
    // and so change waiting_ meanwhile.
    const std::function<void(bool)> answer = std::move(it->answer);
    waiting_.erase(it);
    answer(fill);
    if (repeatEvents_ && isLive(ad)) {
        answer(fill);
    }
}

// Only queues the answers, which pump gives later; until then the loads stay in waiting_, so a
// second call in between counts them again, but resolve lets just the first answer through.
int SimulatedAdsService::answerLoads(bool fill) {
    for (const WaitingLoad& load : waiting_) {
        const int serial = load.serial;
        post(
            load.ad, 0, [this, serial, fill] { resolve(serial, fill); }, false);
    }
    return static_cast<int>(waiting_.size());
}

bool SimulatedAdsService::beginShowing(Video& video, bool testAd) {
    World* shown = screens_.current();
    if (shown == nullptr || overlay_ != nullptr) {
        return false;
    }
    const ServiceOverlay overlay = ServiceOverlay::build(
        shown->root(), kVideoOverlay, options_.screenSize, kVideoClose, options_.words.close);
    overlay.title.setText(testAd ? options_.words.testTitle : options_.words.title);
    overlay.text.setText(countdownText(options_.words, options_.videoSeconds));
    auto close = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) {
            endShowing();
        }
    };
    overlay.primary.onClick.add(close);
    overlay.modal.onEscape.add(close);
    overlayCountdown_ =
        &overlay.panel.addComponent<Overlay>(*this, overlay.text, options_.videoSeconds);
    overlay_ = &overlay.panel;
    showing_ = &video;
    watched_ = false;
    if (pauseWhileShowing_ && !paused_) {
        paused_ = true;
        savedTimeScale_ = screens_.time().timeScale;
        screens_.time().timeScale = 0;
    }
    return true;
}

void SimulatedAdsService::videoWatched() {
    if (watched_ || showing_ == nullptr) {
        return;
    }
    watched_ = true;
    // Posted before endShowing posts onClosed, and pump keeps that order, so the reward arrives
    // first.
    post(showing_->id(), 0, [video = showing_] { video->onEarnedReward.raise({"coins", 1}); });
}

// Ends a showing, whether by the close button, escape, a vanished screen or finishVideo and
// closeVideo. Each pointer is cleared before it is acted on: destroying the overlay can disable
// its countdown, which calls overlayGone, and that must find overlay_ null or it would end the
// showing a second time. It also works without a video, when the ad was destroyed first.
void SimulatedAdsService::endShowing() {
    if (Object* overlay = std::exchange(overlay_, nullptr)) {
        overlayCountdown_ = nullptr;
        overlay->destroy();
    }
    if (paused_) {
        paused_ = false;
        screens_.time().timeScale = savedTimeScale_;
    }
    if (Video* video = std::exchange(showing_, nullptr)) {
        video->used();
        post(video->id(), 0, [video] { video->onClosed.raise(); });
    }
}

void SimulatedAdsService::overlayGone() {
    if (overlay_ != nullptr) {
        endShowing();
    }
}

// The order matters: videoWatched needs showing_, which endShowing clears. If the countdown had
// already run out, watched_ keeps the reward from being posted twice.
bool SimulatedAdsService::finishVideo() {
    if (overlay_ == nullptr) {
        return false;
    }
    if (overlayCountdown_ != nullptr) {
        overlayCountdown_->finish();
    }
    videoWatched();
    endShowing();
    return true;
}

bool SimulatedAdsService::closeVideo() {
    if (overlay_ == nullptr) {
        return false;
    }
    endShowing();
    return true;
}

void SimulatedAdsService::showBannerStrip() {
    World* shown = screens_.current();
    if (shown == nullptr || bannerStrip_ != nullptr) {
        return;
    }
    // A screen may set a place for it under its panels; otherwise it goes on top.
    Object* place = shown->root().find(kBannerPlace);
    Object& strip = (place != nullptr ? *place : shown->root()).addChild(kBanner);
    // Centred on bannerMiddle: at 480 the strip starts at 480 - 234 = 246. World coordinates are
    // used because the strip may hang under either of two parents.
    strip.setWorldPosition({options_.bannerMiddle - kBannerSize.x / 2, options_.bannerTop});
    strip.setSize(kBannerSize);
    strip.addComponent<Image>("", Color{246, 240, 214, 225});
    TextStyle style;
    style.fontSize = 14;
    style.color = Color{70, 60, 40, 255};
    style.align = TextAlign::Center;
    Object& caption = strip.addChild(std::string(kBanner) + "_text");
    caption.setSize(kBannerSize);
    caption.addComponent<Label>(options_.words.banner, style);
    // Clears the pointer when the strip goes with its screen, so a later showBannerStrip can build
    // a new one.
    strip.addComponent<GoneNotice>(alive_, [this] { bannerStrip_ = nullptr; });
    bannerStrip_ = &strip;
}

void SimulatedAdsService::hideBannerStrip() {
    if (Object* strip = std::exchange(bannerStrip_, nullptr)) {
        strip->destroy();
    }
}
