#include "time/NetworkClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/net/HttpClient.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"
#include "support/ScriptedReplies.h"
#include "tables/GameWords.h"
#include "timeservice/TimeService.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Game seconds per frame; frames are paced so that game time keeps up with real time.
constexpr double kStep = 0.05;
constexpr std::size_t kBound = 2;
constexpr std::int64_t kUtcPlus8 = 8 * 3600;
const DateTime kDeviceStart(2027, 1, 5, 7, 59, 30, 0, DateTimeKind::Local);

HttpClientOptions shortTimeouts() {
    return {.timeout = 300ms, .connectTimeout = 200ms, .maxInFlight = kBound};
}

bool startsWith(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// A real time service on 127.0.0.1 answering from a manual device clock, and a running
// screen whose frames poll a real HTTP client.
class NetworkClockLiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the clock's own lines: the screens say when they change, too.
        Log::setSink([this](std::string_view line) {
            if (line.starts_with("NetworkClock:")) {
                lines_.emplace_back(line);
            }
        });
        port_ = service_.start();
    }
    void TearDown() override { Log::setSink({}); }

    void build(HttpClientOptions options) {
        http_ = std::make_unique<HttpClient>(options);
        harness_ = std::make_unique<Harness>(Store::inMemory(), http_.get());
        const std::string url =
            "http://127.0.0.1:" + std::to_string(port_) + std::string(TimeService::kPath) + "?a=1";
        Object& host = harness_->root().addChild("network_time");
        clock_ = &host.addComponent<NetworkClock>(http_.get(), url, harness_->store(), device_);
        label_ = &harness_->root().addChild("time_txt").addComponent<Label>("");
        clock_->showOn(*label_);
        clock_->onReady.add([this] { ++inits_; });
    }

    // One frame of `seconds` game time; the device clock, which the service answers from,
    // moves with it.
    void step(double seconds = kStep) {
        const auto before = SteadyClock::now();
        harness_->frame(seconds);
        longestFrame_ = std::max(longestFrame_, SteadyClock::now() - before);
        mostInFlight_ = std::max(mostInFlight_, http_->inFlight());
        if (label_->text().find("1970") != std::string::npos) {
            showedUnsetTime_ = true;
        }
        if (clock_->time < lastSeen_) {
            wentBack_ = true;
        }
        lastSeen_ = clock_->time;
        device_.advance(seconds);
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(seconds, 0.002)));
    }
    void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            step();
        }
    }
    // Paced frames until done() or the limit; the real time it took.
    SteadyClock::duration runUntil(const std::function<bool()>& done,
                                   SteadyClock::duration limit = 3s) {
        const auto started = SteadyClock::now();
        while (!done() && SteadyClock::now() - started < limit) {
            step();
        }
        return SteadyClock::now() - started;
    }
    // Frames without game time: the requests already asked for go out and end, and no new
    // second begins.
    void drain() {
        step(0);
        step(0);
        const auto started = SteadyClock::now();
        while (http_->inFlight() > 0 && SteadyClock::now() - started < 5s) {
            step(0);
        }
        ASSERT_EQ(http_->inFlight(), 0u);
    }

    std::vector<std::string> linesStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(found),
                     [&](const std::string& line) { return startsWith(line, prefix); });
        return found;
    }

    ManualDeviceClock device_{kDeviceStart, kUtcPlus8};
    TimeService service_{[this] { return device_.wallClockMillis(); }};
    std::uint16_t port_ = 0;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Harness> harness_;
    NetworkClock* clock_ = nullptr;
    Label* label_ = nullptr;
    int inits_ = 0;
    std::vector<std::string> lines_;
    SteadyClock::duration longestFrame_{};
    std::size_t mostInFlight_ = 0;
    bool showedUnsetTime_ = false;
    bool wentBack_ = false;
    DateTime lastSeen_ = DateTime::epoch1970();
};

TEST_F(NetworkClockLiveTest, SetWithinAboutASecondOfStartAndShown) {
    build(shortTimeouts());
    step();
    EXPECT_EQ(label_->text(), gameText("time.waiting"));
    EXPECT_FALSE(clock_->ready());

    const auto took = runUntil([&] { return clock_->ready(); });
    ASSERT_TRUE(clock_->ready());
    EXPECT_LT(took, 1500ms) << "the first request goes out one second after start";
    EXPECT_EQ(inits_, 1);
    // The service counts in the device's wall-clock scale: the answer is a local time.
    EXPECT_GE(clock_->time, kDeviceStart);
    EXPECT_LE(clock_->time, device_.now());
    EXPECT_EQ(clock_->time.kind(), DateTimeKind::Unspecified);

    step();
    EXPECT_EQ(label_->text(), "网络时间 " + clock_->time.toString());
    EXPECT_FALSE(showedUnsetTime_);
}

TEST_F(NetworkClockLiveTest, LaterAnswersMoveTheClockWithoutRaisingOnReadyAgain) {
    build(shortTimeouts());
    runUntil([&] { return clock_->ready(); });
    ASSERT_TRUE(clock_->ready());
    const DateTime first = clock_->time;

    run(3.0);
    EXPECT_GE(clock_->time - first, TimeSpan::fromSeconds(2));
    EXPECT_EQ(inits_, 1);
    EXPECT_FALSE(wentBack_);
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

class NetworkClockOutageTest : public NetworkClockLiveTest,
                               public ::testing::WithParamInterface<TimeServiceMode> {};

TEST_P(NetworkClockOutageTest, KeepsTheClockLogsTheOutageOnceAndRecovers) {
    build(shortTimeouts());
    runUntil([&] { return clock_->ready(); });
    ASSERT_TRUE(clock_->ready());
    drain();
    const DateTime before = clock_->time;
    lines_.clear();
    longestFrame_ = {};

    ASSERT_TRUE(service_.setMode(GetParam()));
    run(2.0);
    drain();

    EXPECT_EQ(clock_->time, before) << "the device clock moved on; a good answer would show";
    EXPECT_TRUE(clock_->ready());
    EXPECT_LT(longestFrame_, 100ms) << "no frame waits for the network";
    EXPECT_LE(mostInFlight_, kBound);
    // Two seconds of outage: two requests fail, and only the first writes its line.
    const auto failures = linesStartingWith("NetworkClock: ");
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.size(), lines_.size());

    ASSERT_TRUE(service_.setMode(TimeServiceMode::Up));
    const auto took = runUntil([&] { return clock_->time != before; });
    EXPECT_GT(clock_->time, before);
    EXPECT_LT(took, 2s);
    EXPECT_EQ(inits_, 1);
    EXPECT_EQ(label_->text(), "网络时间 " + clock_->time.toString());
    // The second failure is counted when the service is back, and the return told once.
    drain();
    ASSERT_EQ(lines_.size(), 3u);
    // (A hung request may still time out once the service is back: one more refusal.)
    EXPECT_TRUE(lines_[1].ends_with(", repeated once") || lines_[1].ends_with(", repeated 2 times"))
        << lines_[1];
    EXPECT_TRUE(lines_[2].starts_with("NetworkClock: the time service answers again after "))
        << lines_[2];
}

INSTANTIATE_TEST_SUITE_P(NetworkClock, NetworkClockOutageTest,
                         ::testing::Values(TimeServiceMode::Down, TimeServiceMode::Hang,
                                           TimeServiceMode::Garbage),
                         [](const auto& info) {
                             switch (info.param) {
                                 case TimeServiceMode::Down:
                                     return "Down";
                                 case TimeServiceMode::Hang:
                                     return "Hang";
                                 default:
                                     return "Garbage";
                             }
                         });

TEST_F(NetworkClockLiveTest, GarbageReplyIsLoggedAsNoTime) {
    build(shortTimeouts());
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Garbage));
    run(1.5);
    drain();
    EXPECT_FALSE(clock_->ready());
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "NetworkClock: reply is not a time: \"" +
                             std::string(TimeService::kGarbageBody) + "\"");
}

// Requests that hang past a second pile up to the bound; the seconds after that are
// skipped with one line per outage, and the held answers still set the clock once.
TEST_F(NetworkClockLiveTest, HangingServiceFillsTheBoundAndSkipsQuietly) {
    build({.timeout = 20s, .connectTimeout = 2s, .maxInFlight = kBound});
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Hang));
    run(5.0);

    EXPECT_EQ(http_->inFlight(), kBound);
    EXPECT_LE(mostInFlight_, kBound);
    EXPECT_LT(longestFrame_, 100ms);
    EXPECT_FALSE(clock_->ready());
    EXPECT_EQ(label_->text(), gameText("time.waiting"));
    ASSERT_EQ(lines_.size(), 1u) << "two skipped seconds, one outage";
    EXPECT_EQ(lines_[0], "NetworkClock: too many requests in flight, skipping until one ends");

    ASSERT_TRUE(service_.setMode(TimeServiceMode::Up));
    const auto took = runUntil([&] { return clock_->ready(); });
    EXPECT_TRUE(clock_->ready());
    EXPECT_LT(took, 2s);
    run(1.0);
    EXPECT_EQ(inits_, 1) << "both held answers arrived; only the first sets the clock";

    drain();
    lines_.clear();
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Hang));
    run(4.0);
    EXPECT_EQ(linesStartingWith("NetworkClock: too many").size(), 1u) << "a new outage";
}

// Without a network the clock never sets, and the rest of the game runs on.
TEST(NetworkClockOffline, NoHttpClientStaysUnsetAndShowsTheWaitingText) {
    Harness h;
    ManualDeviceClock device;
    Object& host = h.root().addChild("network_time");
    NetworkClock& clock = host.addComponent<NetworkClock>(nullptr, "", h.store(), device);
    Label& shown = h.root().addChild("time_txt").addComponent<Label>("");
    clock.showOn(shown);
    int inits = 0;
    clock.onReady.add([&] { ++inits; });
    h.frames(5, 1.0);
    EXPECT_FALSE(clock.ready());
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(shown.text(), gameText("time.waiting"));
}

// The label is written when the shown second changes: within a second it keeps its text
// (and its texture), and the next second shows at once.
TEST(NetworkClockOffline, TheLabelFollowsTheClockBySecond) {
    Harness h;
    ManualDeviceClock device;
    NetworkClock& clock = h.root()
                              .addChild("network_time")
                              .addComponent<NetworkClock>(nullptr, "", h.store(), device);
    Label& shown = h.root().addChild("time_txt").addComponent<Label>("");
    clock.showOn(shown);
    const DateTime start(2027, 1, 5, 7, 59, 30, 0);
    clock.setTime(start);
    h.frames(1, 1.0 / 60);
    EXPECT_EQ(shown.text(), "网络时间 2027-01-05 07:59:30");
    const std::uint64_t version = shown.version();
    clock.setTime(start + TimeSpan::fromSeconds(0.9));
    h.frames(30, 1.0 / 60);
    EXPECT_EQ(shown.version(), version);
    clock.setTime(start + TimeSpan::fromSeconds(1.0));
    h.frames(1, 1.0 / 60);
    EXPECT_EQ(shown.text(), "网络时间 2027-01-05 07:59:31");
}

// A clock given another label while it sleeps between seconds shows its time there on the
// next frame, not only when the second changes.
TEST(NetworkClockOffline, ANewLabelShowsTheTimeOnTheNextFrame) {
    Harness h;
    ManualDeviceClock device;
    NetworkClock& clock = h.root()
                              .addChild("network_time")
                              .addComponent<NetworkClock>(nullptr, "", h.store(), device);
    Label& first = h.root().addChild("time_txt").addComponent<Label>("");
    clock.showOn(first);
    clock.setTime(DateTime(2027, 1, 5, 7, 59, 30, 0));
    h.frames(3, 1.0 / 60);
    ASSERT_TRUE(clock.asleep());
    Label& second = h.root().addChild("other_time_txt").addComponent<Label>("");
    clock.showOn(second);
    h.frames(1, 1.0 / 60);
    EXPECT_EQ(second.text(), "网络时间 2027-01-05 07:59:30");
}

// What sleeps on the live clock follows a clock that takes over: it wakes when the new one
// starts, and from then on with the new one's time.
TEST(NetworkClockOffline, ASleeperFollowsTheClockThatTakesOver) {
    class Follower : public Component {
    public:
        int updates = 0;

    protected:
        void update() override {
            ++updates;
            if (NetworkClock* clock = NetworkClock::current()) {
                wakeOn(clock->timeChanged);
                sleep();
            }
        }
    };
    Harness h;
    ManualDeviceClock device;
    auto addClock = [&](const std::string& name) -> NetworkClock& {
        return h.root().addChild(name).addComponent<NetworkClock>(nullptr, "", h.store(), device);
    };
    addClock("first_clock");
    Follower& follower = h.root().addChild("follower").addComponent<Follower>();
    h.frames(3, 1.0 / 60);
    ASSERT_EQ(follower.updates, 1);
    NetworkClock& second = addClock("second_clock");
    h.frames(1, 1.0 / 60);
    EXPECT_EQ(follower.updates, 2) << "woken by the takeover";
    h.frames(3, 1.0 / 60);
    second.setTime(DateTime(2027, 1, 5, 8, 0, 0));
    h.frames(3, 1.0 / 60);
    EXPECT_EQ(follower.updates, 3) << "woken by the new clock's time";
}

HttpResponse answer(long status, std::string body) {
    return {.ok = true, .status = status, .error = {}, .body = std::move(body)};
}

// The line a refused time gets; the window opens on the build's date.
std::string refusedLine(const std::string& shown) {
    return "NetworkClock: reply " + shown + " lies outside " +
           NetworkClock::earliestAnswer().toString().substr(0, 10) +
           " to 2100, this build's window; such replies are ignored";
}

std::string bodyAt(const DateTime& time) {
    return "t=" +
           std::to_string((time.ticks() - DateTime::kTicksAt1970) / TimeSpan::kTicksPerMillisecond);
}

// Only a success reply is a time, and only a time inside the build's window: a redirect's
// page, a time before the build was made or past 2100 leave the clock as it was, with a
// line. The device clock, which a player may set as they like, is not consulted.
class NetworkClockRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
        clock_ = &h_.root()
                      .addChild("network_time")
                      .addComponent<NetworkClock>(&http_, "url", h_.store(), device_);
        clock_->onReady.add([this] { ++inits_; });
        h_.frame(0);
    }
    void TearDown() override { Log::setSink({}); }

    // One request answered with `reply`: the frame in which a second passes sends it and
    // the next one polls its answer.
    void answerWith(HttpResponse reply) {
        http_.reply = std::move(reply);
        h_.frame(1.0);
        h_.frame(0);
    }

    ScriptedReplies http_;
    Harness h_{Store::inMemory(), &http_};
    // Far ahead on purpose: the device is not the judge.
    ManualDeviceClock device_{DateTime(2090, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)};
    NetworkClock* clock_ = nullptr;
    std::vector<std::string> lines_;
    int inits_ = 0;
};

TEST_F(NetworkClockRepliesTest, OnlyASuccessReplyInsideTheWindowSetsTheClock) {
    const DateTime good(2027, 1, 5, 8, 0, 0);
    struct Case {
        const char* name;
        HttpResponse reply;
        bool sets;
        std::string line;
    };
    const Case cases[] = {
        {"200", answer(200, bodyAt(good)), true, ""},
        {"204", answer(204, bodyAt(good)), true, ""},
        {"302 with a time for a page", answer(302, bodyAt(good)), false,
         "NetworkClock: HTTP 302 is not a time"},
        {"199", answer(199, bodyAt(good)), false, "NetworkClock: HTTP 199 is not a time"},
        {"no status", answer(0, bodyAt(good)), false, "NetworkClock: HTTP 0 is not a time"},
        {"9999-12-31", answer(200, "t=253402300799999.9999"), false,
         refusedLine("9999-12-31 23:59:59")},
        {"2100-12-31", answer(200, bodyAt(DateTime(2100, 12, 31, 23, 59, 59))), true, ""},
        {"2101-01-01", answer(200, bodyAt(DateTime(2101, 1, 1))), false,
         refusedLine("2101-01-01 00:00:00")},
        {"the build's date", answer(200, bodyAt(NetworkClock::earliestAnswer())), true, ""},
        {"before the build", answer(200, bodyAt(NetworkClock::earliestAnswer().addSeconds(-1))),
         false, refusedLine(NetworkClock::earliestAnswer().addSeconds(-1).toString())},
    };
    for (const Case& c : cases) {
        // Each case after a good answer, so that no case ends the run of refusals before it.
        answerWith(answer(200, bodyAt(good)));
        lines_.clear();
        inits_ = 0;
        clock_->setTime(DateTime::epoch1970());
        answerWith(c.reply);
        EXPECT_EQ(clock_->ready(), c.sets) << c.name;
        EXPECT_EQ(inits_, c.sets ? 1 : 0) << c.name;
        EXPECT_EQ(lines_,
                  c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
            << c.name;
    }
}

// A waiting window wakes for the tick; the request leaves in that frame, so its answer,
// made inside the process, is taken in the frame right after, in the same wake.
TEST_F(NetworkClockRepliesTest, TheTickAsksInItsOwnFrame) {
    http_.reply = answer(200, bodyAt(DateTime(2027, 1, 5, 8, 0, 0)));
    h_.frame(1.0);
    EXPECT_EQ(http_.inFlight(), 1u) << "the second's tick sends its request at once";
    EXPECT_FALSE(clock_->ready());
    h_.frame(0);
    EXPECT_TRUE(clock_->ready());
    EXPECT_EQ(http_.inFlight(), 0u);
}

TEST_F(NetworkClockRepliesTest, AServiceStuckOutsideTheWindowWritesOneLineAndTheTrueTimeReturns) {
    const DateTime good(2027, 1, 5, 8, 0, 0);
    answerWith(answer(200, bodyAt(good)));
    ASSERT_EQ(clock_->time, good);
    for (int second = 0; second < 60; ++second) {
        answerWith(answer(200, bodyAt(DateTime(2200, 1, 1))));
    }
    EXPECT_EQ(clock_->time, good);
    EXPECT_EQ(lines_.size(), 1u);

    answerWith(answer(200, bodyAt(good.addSeconds(61))));
    EXPECT_EQ(clock_->time, good.addSeconds(61));
    answerWith(answer(200, bodyAt(DateTime(1999, 1, 1))));
    EXPECT_EQ(lines_.size(), 2u) << "a new run of bad answers is told again";
    EXPECT_EQ(inits_, 1);
}

// A refused reply wrote a line a second for as long as the service was down. Two minutes of
// a service answering 500, then closing connections, then babbling: the first line of each
// reason, one line a minute with the count, the count when the reason changes, and the
// return of good answers once.
TEST_F(NetworkClockRepliesTest, AnOutageWritesEachReasonOnceAMinuteAndItsEndOnce) {
    const DateTime good(2027, 1, 5, 8, 0, 0);
    answerWith(answer(200, bodyAt(good)));
    const HttpResponse error500{.ok = false, .status = 500, .error = "HTTP 500", .body = {}};
    const auto closed = [](int ms) {
        return HttpResponse{
            .ok = false,
            .status = 0,
            .error = "Recv failure after " + std::to_string(ms) + " ms: Connection reset by peer",
            .body = {}};
    };
    for (int second = 0; second < 120; ++second) {
        device_.advance(1);
        answerWith(error500);
    }
    for (int second = 0; second < 30; ++second) {
        device_.advance(1);
        answerWith(closed(second));
    }
    for (int second = 0; second < 10; ++second) {
        device_.advance(1);
        answerWith(answer(200, "t=garbage" + std::to_string(second)));
    }
    EXPECT_EQ(clock_->time, good);
    answerWith(answer(200, bodyAt(good.addSeconds(160))));
    answerWith(answer(200, bodyAt(good.addSeconds(161))));
    EXPECT_EQ(clock_->time, good.addSeconds(161));
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          "NetworkClock: HTTP 500",
                          "NetworkClock: HTTP 500, repeated 60 times",
                          "NetworkClock: HTTP 500, repeated 59 times",
                          "NetworkClock: Recv failure after 0 ms: Connection reset by peer",
                          "NetworkClock: Recv failure after 29 ms: Connection reset by peer, "
                          "repeated 29 times",
                          "NetworkClock: reply is not a time: \"t=garbage0\"",
                          "NetworkClock: reply is not a time: \"t=garbage9\", repeated 9 times",
                          "NetworkClock: the time service answers again after 160 refused replies",
                      }));
    EXPECT_EQ(inits_, 1);
}

// A clock that has only been told wrong times says so, rather than that it is still asking.
TEST_F(NetworkClockRepliesTest, TheLabelSaysWhileEveryAnswerWasRefused) {
    Label& shown = h_.root().addChild("time_txt").addComponent<Label>("");
    clock_->showOn(shown);
    h_.frame(0);
    EXPECT_EQ(shown.text(), gameText("time.waiting"));
    answerWith(answer(200, bodyAt(DateTime(2200, 1, 1))));
    EXPECT_EQ(shown.text(), gameText("time.refused"));
    answerWith(answer(200, bodyAt(DateTime(2027, 1, 5, 8, 0, 0))));
    EXPECT_EQ(shown.text(), "网络时间 2027-01-05 08:00:00");
}

class NetworkClockStoredTimeTest : public ::testing::Test {
protected:
    NetworkClock& startClock() {
        Object& host = h_.root().addChild("network_time");
        NetworkClock& clock = host.addComponent<NetworkClock>(nullptr, "", h_.store(), device_);
        h_.frame();
        return clock;
    }

    Harness h_;
    ManualDeviceClock device_{DateTime(2027, 1, 5, 7, 0, 0, 0, DateTimeKind::Local), kUtcPlus8};
};

TEST_F(NetworkClockStoredTimeTest, RoundTripsThroughTheLiveClocksStore) {
    startClock();
    NetworkClock::saveTime("K", DateTime(2027, 1, 1));
    EXPECT_EQ(h_.store().getString("K"), "639343584000000000");
    const DateTime back = NetworkClock::getTime("K");
    EXPECT_EQ(back, DateTime(2027, 1, 1));
    EXPECT_EQ(back.kind(), DateTimeKind::Unspecified);
}

TEST_F(NetworkClockStoredTimeTest, MissingOrUnreadableTextReadsAsTheClockNow) {
    NetworkClock& clock = startClock();
    clock.setTime(DateTime(2027, 3, 1, 12, 30, 0));
    h_.store().setString("EMPTY", "");
    h_.store().setString("JUNK", "12ab");
    for (const char* key : {"ABSENT", "EMPTY", "JUNK"}) {
        EXPECT_EQ(NetworkClock::getTime(key), clock.time) << key;
        EXPECT_FALSE(NetworkClock::hasTime(key)) << key;
    }
    NetworkClock::saveTime("GOOD", DateTime(2027, 1, 1));
    EXPECT_TRUE(NetworkClock::hasTime("GOOD"));
}

TEST_F(NetworkClockStoredTimeTest, WithoutALiveClockReadsTheUnsetValue) {
    EXPECT_EQ(NetworkClock::current(), nullptr);
    EXPECT_EQ(NetworkClock::getTime("K"), DateTime::epoch1970());

    NetworkClock& clock = startClock();
    EXPECT_EQ(NetworkClock::current(), &clock);
    clock.setTime(DateTime(2027, 3, 1));
    NetworkClock::saveTime("K", DateTime(2020, 1, 1));

    clock.object().destroy();
    h_.frame();
    EXPECT_EQ(NetworkClock::current(), nullptr);
    EXPECT_EQ(NetworkClock::getTime("K"), DateTime::epoch1970());
    NetworkClock::saveTime("OTHER", DateTime(2020, 1, 1));
    EXPECT_FALSE(h_.store().hasKey("OTHER"));
}

}  // namespace
