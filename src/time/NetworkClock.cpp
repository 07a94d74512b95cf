#include "time/NetworkClock.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/net/HttpGetter.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Label.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "time/StoredTimestamp.h"
#include "time/TimeReply.h"

namespace {

NetworkClock* live = nullptr;

// A bad reply is logged with its start only, printable ASCII, so a large or binary body
// cannot flood or garble the log.
constexpr std::size_t kLoggedReplyBytes = 40;

std::string printable(std::string_view body) {
    std::string text;
    for (const char c : body.substr(0, kLoggedReplyBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return text;
}

// What makes two failed requests the same refusal: the network library's texts carry the
// milliseconds waited and the port asked, which change from one second to the next while the
// reason stays; an HTTP status is kept whole.
std::string reasonOf(std::string_view error) {
    if (error.starts_with("HTTP ")) {
        return std::string(error);
    }
    std::string reason;
    for (const char c : error) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit) {
            reason += c;
        } else if (reason.empty() || reason.back() != '#') {
            reason += '#';
        }
    }
    return reason;
}

// One request: sent on the task's first step, and the task lives until the answer has
// been applied. The answer holds only a weak link, so a task dropped with its host
// leaves its answer unapplied.
class TimeRequest : public TimedTask {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using Send = std::function<bool(Completion)>;

    TimeRequest(Send send, Completion apply)
        : send_(std::move(send)), state_(std::make_shared<State>(std::move(apply))) {}

    bool advance(double) override {
        if (!sent_) {
            sent_ = true;
            std::weak_ptr<State> state = state_;
            return send_([state](const HttpResponse& response) {
                if (auto alive = state.lock()) {
                    alive->answered = true;
                    alive->apply(response);
                }
            });
        }
        return !state_->answered;
    }

    // The frame polls replies on its own while requests are out; this task needs no
    // frame of its own until then.
    double secondsUntilDue() const override { return sent_ ? kWaitingDue : 0; }

private:
    static constexpr double kWaitingDue = 1.0;

    struct State {
        explicit State(Completion applyAnswer) : apply(std::move(applyAnswer)) {}
        Completion apply;
        bool answered = false;
    };

    Send send_;
    bool sent_ = false;
    std::shared_ptr<State> state_;
};

}  // namespace

NetworkClock::NetworkClock(HttpGetter* http, std::string url, Store& store,
                           const DeviceClock& deviceClock)
    : http_(http), url_(std::move(url)), store_(store), deviceClock_(deviceClock) {}

NetworkClock::~NetworkClock() {
    if (live == this) {
        live = nullptr;
    }
}

NetworkClock* NetworkClock::current() {
    return live;
}

void NetworkClock::start() {
    // Whoever sleeps on the clock that was live wakes to find this one.
    if (live != nullptr && live != this) {
        live->timeChanged.raise();
    }
    live = this;
    wakeOn(timeChanged);
    object().startTask(Countdown::callEvery(1, [this] { fetch(); }));
}

void NetworkClock::setTime(const DateTime& now) {
    if (now == time) {
        return;
    }
    time = now;
    timeChanged.raise();
}

void NetworkClock::showOn(Label& label) {
    label_ = &label;
    wake();
}

void NetworkClock::update() {
    if (label_ == nullptr) {
        return;
    }
    // The label shows whole seconds: the text is written again only when the shown
    // second (or the label) changes, not in every frame.
    constexpr std::int64_t kWaiting = -1;
    constexpr std::int64_t kRefused = -3;
    const std::int64_t second = ready()            ? time.ticks() / TimeSpan::kTicksPerSecond
                                : refusingAnswers_ ? kRefused
                                                   : kWaiting;
    if (second == shownSecond_ && label_ == shownOn_) {
        sleep();
        return;
    }
    shownSecond_ = second;
    shownOn_ = label_;
    if (ready()) {
        label_->setText(gameText("time.shown", {{"time", time.toString()}}));
    } else {
        label_->setText(gameText(refusingAnswers_ ? "time.refused" : "time.waiting"));
    }
    sleep();
}

std::unique_ptr<TimedTask> NetworkClock::GetTime() {
    return std::make_unique<TimeRequest>(
        [this](TimeRequest::Completion onDone) { return send(std::move(onDone)); },
        [this](const HttpResponse& response) { apply(response); });
}

void NetworkClock::fetch() {
    if (http_ == nullptr) {
        return;
    }
    // Sent in the tick's own frame rather than in the request's first step: an answer made
    // inside the process is then taken in the very next frame, run at once, so a waiting
    // window wakes once a second for the tick and its answer together.
    std::unique_ptr<TimedTask> request = GetTime();
    if (request->advance(0)) {
        object().startTask(std::move(request));
    }
}

bool NetworkClock::send(std::function<void(const HttpResponse&)> onDone) {
    if (http_ == nullptr) {
        return false;
    }
    if (!http_->get(url_, std::move(onDone))) {
        // Every request is still out (a hanging service): this second is skipped.
        if (!refusing_) {
            refusing_ = true;
            Log::write("NetworkClock: too many requests in flight, skipping until one ends");
        }
        return false;
    }
    refusing_ = false;
    return true;
}

void NetworkClock::apply(const HttpResponse& response) {
    if (!response.ok) {
        const std::string error = response.error.empty() ? "request failed" : response.error;
        refusals_.refused(reasonOf(error), error, deviceClock_.now());
        return;
    }
    // A redirect or any other non-success reply carries a page, not the time.
    if (response.status < 200 || response.status > 299) {
        const std::string status = "HTTP " + std::to_string(response.status);
        refusals_.refused(status, status + " is not a time", deviceClock_.now());
        return;
    }
    const std::optional<DateTime> answer = parseTimeReply(response.body);
    if (!answer) {
        refusals_.refused("not a time", "reply is not a time: \"" + printable(response.body) + "\"",
                          deviceClock_.now());
        return;
    }
    refusals_.answered();
    if (*answer < earliestAnswer() || *answer >= firstRefusedAnswer()) {
        if (!refusingAnswers_) {
            refusingAnswers_ = true;
            timeChanged.raise();
            Log::write("NetworkClock: reply " + answer->toString() + " lies outside " +
                       earliestAnswer().toString().substr(0, 10) +
                       " to 2100, this build's window; such replies are ignored");
        }
        return;
    }
    if (refusingAnswers_) {
        refusingAnswers_ = false;
        timeChanged.raise();
    }
    const bool wasInited = ready();
    setTime(*answer);
    if (!wasInited && ready()) {
        onReady.raise();
    }
}

void NetworkClock::saveTime(std::string_view key, const DateTime& time) {
    if (live == nullptr) {
        return;
    }
    live->store_.setString(key, StoredTimestamp::encode(time, live->deviceClock_));
}

void NetworkClock::saveTimeQuietly(std::string_view key, const DateTime& time) {
    if (live == nullptr) {
        return;
    }
    live->store_.setStringQuietly(key, StoredTimestamp::encode(time, live->deviceClock_));
}

DateTime NetworkClock::getTime(std::string_view key) {
    if (live == nullptr) {
        return DateTime::epoch1970();
    }
    const std::string text = live->store_.getString(key, "");
    return StoredTimestamp::read(text, live->deviceClock_).value_or(live->time);
}

bool NetworkClock::hasTime(std::string_view key) {
    return readTime(key).has_value();
}

std::optional<DateTime> NetworkClock::readTime(std::string_view key) {
    if (live == nullptr) {
        return std::nullopt;
    }
    return StoredTimestamp::read(live->store_.getString(key, ""), live->deviceClock_);
}

bool NetworkClock::holdsUnreadableTime(std::string_view key) {
    return live != nullptr && live->store_.hasKey(key) && !hasTime(key);
}
