#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Rng.h"
#include "engine/services/AdsService.h"

class Object;
class Screens;

// An advertising service without a network, as a mobile game is run in its SDK's test
// mode: loads answer after a delay and fail at a rate, a shown video is a full-window
// overlay with a countdown and a close button, a banner is a strip at the top. Every event
// is raised in the frame's update step. Tests and the driver can hold loads back and
// answer them, end or close a video, and make it raise every event twice, as a faulty SDK
// might.
class SimulatedAdsService : public AdsService {
public:
    struct Options {
        double loadDelaySeconds = 2.0;
        double failureRate = 0.1;  // of video loads; banners always fill
        double videoSeconds = 5.0;
        Vec2 screenSize{960, 640};
        float bannerTop = 0;  // where the top of the screen is free of the game's own bar
    };
    enum class LoadMode { Automatic, Held };

    static constexpr const char* kVideoOverlay = "ad_video";
    static constexpr const char* kVideoClose = "ad_video_close";
    static constexpr const char* kBanner = "ad_banner";
    // An object of the shown screen under which the banner goes, if the screen has one.
    static constexpr const char* kBannerPlace = "banner_place";

    SimulatedAdsService(Screens& screens, Options options, std::uint64_t seed);
    ~SimulatedAdsService() override;

    void setPauseWhileShowing(bool pause) override { pauseWhileShowing_ = pause; }
    void initialize(std::string_view appId) override;
    std::unique_ptr<RewardedVideoAd> createRewardedVideo(std::string_view unitId) override;
    std::unique_ptr<BannerAd> createBanner(std::string_view unitId, BannerSize size,
                                           AdPosition position) override;

    // The screen's size and the banner's top after the screens are laid out anew.
    void setScreen(Vec2 size, float bannerTop) {
        options_.screenSize = size;
        options_.bannerTop = bannerTop;
    }

    // Held: loads wait for answerLoads instead of answering by themselves.
    void setLoadMode(LoadMode mode) { loadMode_ = mode; }
    // Answers every load still waiting; returns how many.
    int answerLoads(bool fill);
    // Plays the shown video to its end and closes it; false when none is shown.
    bool finishVideo();
    // Closes the shown video before its end; false when none is shown.
    bool closeVideo();
    void setRepeatEvents(bool repeat) { repeatEvents_ = repeat; }
    void seed(std::uint64_t value) { rng_.seed(value); }

    bool initialized() const { return !appId_.empty(); }
    const std::string& appId() const { return appId_; }
    bool pausesWhileShowing() const { return pauseWhileShowing_; }
    bool videoShown() const { return showing_ != nullptr; }
    // The latest loads, videos and banners, in order: the unit asked for and its request.
    // A session that plays for hours reloads its video thousands of times; only the latest
    // kRememberedLoads are kept.
    struct Load {
        std::string unitId;
        AdRequest request;
    };
    static constexpr std::size_t kRememberedLoads = 1024;
    const std::deque<Load>& requests() const { return requests_; }
    int bannersCreated() const { return bannersCreated_; }
    int videoLoads() const { return videoLoads_; }

private:
    class Video;
    class Banner;
    class Overlay;
    friend class Video;
    friend class Banner;
    friend class Overlay;

    struct Event {
        int target;  // the ad's id
        double due;
        bool repeatable;
        std::function<void()> raise;
    };
    struct WaitingLoad {
        int serial;
        int ad;
        std::function<void(bool fill)> answer;
    };

    // Queued for a later update step; dropped if its ad is gone by then.
    void post(int target, double delay, std::function<void()> raise, bool repeatable = true);
    void pump(double realSeconds);
    // Ads are told apart by ids, never by address: a new ad may reuse a dropped one's.
    int attach() {
        live_.push_back(++ids_);
        return ids_;
    }
    void detach(int ad);
    bool isLive(int ad) const;

    void startLoad(int ad, const std::string& unitId, const AdRequest& request, bool canFail,
                   std::function<void(bool fill)> answer);
    void resolve(int serial, bool fill);
    bool beginShowing(Video& video, bool testAd);
    void videoWatched();
    void endShowing();
    void overlayGone();
    void showBannerStrip();
    void hideBannerStrip();

    Screens& screens_;
    Options options_;
    Rng rng_;
    LoadMode loadMode_ = LoadMode::Automatic;
    bool repeatEvents_ = false;
    bool pauseWhileShowing_ = false;
    std::string appId_;
    double now_ = 0;
    int serials_ = 0;
    int ids_ = 0;
    std::vector<int> live_;
    std::vector<Event> events_;
    std::vector<WaitingLoad> waiting_;
    std::deque<Load> requests_;
    int bannersCreated_ = 0;
    int videoLoads_ = 0;
    Video* showing_ = nullptr;
    Object* overlay_ = nullptr;
    Overlay* overlayCountdown_ = nullptr;
    Object* bannerStrip_ = nullptr;
    bool watched_ = false;
    double savedTimeScale_ = 1;
    bool paused_ = false;
    // Objects it puts on screens may outlive the service; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
