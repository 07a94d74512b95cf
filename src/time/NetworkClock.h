#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/clock/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/TimedTask.h"
#include "engine/scene/WakeSignal.h"
#include "time/RefusedReplyLog.h"

class DeviceClock;
class HttpGetter;
class Label;
class Store;
struct HttpResponse;

// The game's clock: asks the time service once a second and holds the last answer. It
// does not run between answers, and reads 1970-01-01 00:00:00 until the first one.
class NetworkClock : public Component {
public:
    // http may be null: the clock then never gets set.
    NetworkClock(HttpGetter* http, std::string url, Store& store, const DeviceClock& deviceClock);
    ~NetworkClock() override;

    Hook<> onReady;
    // Read freely; written only through setTime, which wakes whoever waits on the clock.
    DateTime time = DateTime::epoch1970();
    // Raised whenever what the clock shows changes: its time, or whether it refuses answers.
    // The clock does not run between answers, so what counts its time sleeps until then.
    WakeSignal timeChanged;

    // The label that shows the clock's time, or that it still waits or refuses answers;
    // a clock without one shows nothing.
    void showOn(Label& label);

    // Sets the time as an answer does, without the first answer's onReady.
    void setTime(const DateTime& now);

    bool ready() const { return time != DateTime::epoch1970(); }
    // Whether a stored mark lies ahead of the clock by more than a day: it was taken while
    // the time service answered far in the future, and waiting for it would hold back what
    // it times (energy, a harvest, an upgrade) for as long as that service was ahead. A mark
    // less far ahead is waited for as usual.
    bool isAhead(const DateTime& mark) const {
        return (mark - time).totalSeconds() > kAheadToleranceSeconds;
    }
    static constexpr double kAheadToleranceSeconds = 24 * 3600;

    // The window of answers taken as a time. Nothing true comes before this build was made,
    // and a game clock past 2100 is a service gone wrong; the device clock is no judge, as a
    // player may set it wrong on purpose. The first bound is this release's date, fixed here
    // rather than taken at build time, so the same source builds the same game and the
    // tests' fixed dates never fall out of the window; it moves with every release.
    static DateTime earliestAnswer() { return DateTime(2026, 12, 25); }
    static DateTime firstRefusedAnswer() { return DateTime(2101, 1, 1); }

    // The timed task of one request: it sends on its first step and ends once the answer
    // is applied. A task dropped with its host leaves its answer unapplied.
    std::unique_ptr<TimedTask> GetTime();

    // The live clock, registered when it starts; null when there is none.
    static NetworkClock* current();

    // The stored timestamp under key, through the live clock's store. With no live clock
    // nothing is saved, and getTime reads the unset clock value.
    static void saveTime(std::string_view key, const DateTime& time);
    // For a mark taken every second: on disk with the next change, or within a few seconds.
    static void saveTimeQuietly(std::string_view key, const DateTime& time);
    // Absent, empty or unreadable text reads as the live clock's current value.
    static DateTime getTime(std::string_view key);
    // Whether key holds a readable stored timestamp (false with no live clock).
    static bool hasTime(std::string_view key);
    // The readable stored timestamp under key; none when absent, unreadable or with no
    // live clock. One decoding for what hasTime and getTime would decode twice.
    static std::optional<DateTime> readTime(std::string_view key);
    // Whether key is present but holds no readable time (empty text or garbage): its owner
    // replaces it and says so.
    static bool holdsUnreadableTime(std::string_view key);

protected:
    void start() override;
    void update() override;

private:
    void fetch();
    bool send(std::function<void(const HttpResponse&)> onDone);
    void apply(const HttpResponse& response);

    HttpGetter* http_;
    std::string url_;
    Store& store_;
    const DeviceClock& deviceClock_;
    // Set while get() keeps refusing, so that one outage writes one line.
    bool refusing_ = false;
    // A service that is down writes a line a minute, not one a second.
    RefusedReplyLog refusals_{"NetworkClock"};
    // Set while answers keep lying outside the window, so that a service stuck far ahead
    // writes one line, not one a second.
    bool refusingAnswers_ = false;
    // What show_Text was last given: the second it shows (negative while unset: -1 asking,
    // -3 refusing) and the label.
    std::int64_t shownSecond_ = -2;
    const Label* shownOn_ = nullptr;
    Label* label_ = nullptr;
};
