#include "time/RefusedReplyLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

const DateTime kStart(2027, 1, 5, 8, 0, 0);

class RefusedReplyLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override { Log::setSink({}); }

    void refuseEverySecond(int count, std::string_view reason, std::string_view problem) {
        for (int refusal = 0; refusal < count; ++refusal) {
            log_.refused(reason, problem, kStart.addSeconds(second_++));
        }
    }

    RefusedReplyLog log_{"NetworkClock"};
    std::vector<std::string> lines_;
    int second_ = 0;
};

// An hour of a service answering 500 once a second wrote 3600 lines; now the first, one a
// minute with the count, and the end of the run.
TEST_F(RefusedReplyLogTest, AnHourDownWritesTheFirstLineThenOneAMinuteAndTheEnd) {
    refuseEverySecond(3600, "HTTP 500", "HTTP 500");
    log_.answered();
    ASSERT_EQ(lines_.size(), 62u);
    EXPECT_EQ(lines_[0], "NetworkClock: HTTP 500");
    for (std::size_t minute = 1; minute < 60; ++minute) {
        EXPECT_EQ(lines_[minute], "NetworkClock: HTTP 500, repeated 60 times") << minute;
    }
    EXPECT_EQ(lines_[60], "NetworkClock: HTTP 500, repeated 59 times");
    EXPECT_EQ(lines_[61],
              "NetworkClock: the time service answers again after 3600 refused replies");

    lines_.clear();
    log_.answered();
    refuseEverySecond(2, "HTTP 500", "HTTP 500");
    EXPECT_EQ(lines_, std::vector<std::string>{"NetworkClock: HTTP 500"})
        << "the return is told once, and a new run starts with its own first line";
}

struct Step {
    std::string reason;  // empty: a good answer
    std::string problem;
    int second;
};

struct RunCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> lines;
};

TEST_F(RefusedReplyLogTest, ANewReasonIsWrittenAtOnceAfterTheCountOfTheOldOne) {
    const RunCase cases[] = {
        {"one refusal says all in its line",
         {{"down", "connection refused", 0}, {"", "", 1}},
         {"NetworkClock: connection refused"}},
        {"a new reason flushes the count of the old one",
         {{"down", "connection refused", 0},
          {"down", "connection refused", 1},
          {"down", "connection refused", 2},
          {"garbage", "reply is not a time: \"x\"", 3},
          {"", "", 4}},
         {"NetworkClock: connection refused", "NetworkClock: connection refused, repeated 2 times",
          "NetworkClock: reply is not a time: \"x\"",
          "NetworkClock: the time service answers again after 4 refused replies"}},
        {"a detail that changes within one reason is only counted, the latest one written",
         {{"timeout", "timed out after 300 ms", 0},
          {"timeout", "timed out after 301 ms", 1},
          {"", "", 2}},
         {"NetworkClock: timed out after 300 ms",
          "NetworkClock: timed out after 301 ms, repeated once",
          "NetworkClock: the time service answers again after 2 refused replies"}},
        {"a device clock set back does not hold the count back",
         {{"down", "connection refused", 100},
          {"down", "connection refused", 101},
          {"down", "connection refused", 50}},
         {"NetworkClock: connection refused",
          "NetworkClock: connection refused, repeated 2 times"}},
        {"59 seconds are not yet a minute",
         {{"down", "connection refused", 0}, {"down", "connection refused", 59}},
         {"NetworkClock: connection refused"}},
    };
    for (const RunCase& c : cases) {
        RefusedReplyLog log("NetworkClock");
        lines_.clear();
        for (const Step& step : c.steps) {
            if (step.reason.empty()) {
                log.answered();
            } else {
                log.refused(step.reason, step.problem, kStart.addSeconds(step.second));
            }
        }
        EXPECT_EQ(lines_, c.lines) << c.name;
    }
}

}  // namespace
