/*
 * Pins down when the in-process time service runs its completions. A call to get() takes the clock
 * reading and queues the answer, and a later poll() delivers it, so the caller has to keep
 * polling. The tests move the clock between the two steps, ask again from inside a completion, and
 * try a path the service does not serve.
 */
#include "timeservice/InProcessTimeService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timeservice/TimeService.h"

namespace {

const std::string kUrl = "http://in-process" + std::string(TimeService::kPath) + "?a=1";

TEST(InProcessTimeService, AnswersOnTheNextPollWithTheClockReadWhenAsked) {
    std::int64_t millis = 1'000;
    InProcessTimeService service([&] { return millis; });
    std::vector<std::string> bodies;
    ASSERT_TRUE(service.get(kUrl, [&](const HttpResponse& reply) {
        EXPECT_TRUE(reply.ok);
        EXPECT_EQ(reply.status, 200);
        bodies.push_back(reply.body);
    }));
    EXPECT_EQ(service.inFlight(), 1u);
    EXPECT_TRUE(bodies.empty()) << "a completion never runs inside get()";
    millis = 2'000;
    service.poll();
    EXPECT_EQ(bodies, (std::vector<std::string>{"t=1000"}));
    EXPECT_EQ(service.inFlight(), 0u);
    service.poll();
    EXPECT_EQ(bodies.size(), 1u) << "each completion runs once";
}

// The completion asks again until three answers have come, so each poll must deliver only what was
// queued before it began: one answer after the first poll, three after the third.
TEST(InProcessTimeService, ARequestMadeInACompletionWaitsForTheNextPoll) {
    InProcessTimeService service([] { return 5; });
    int answers = 0;
    std::function<void(const HttpResponse&)> again = [&](const HttpResponse&) {
        if (++answers < 3) {
            service.get(kUrl, again);
        }
    };
    service.get(kUrl, again);
    service.poll();
    EXPECT_EQ(answers, 1);
    service.poll();
    service.poll();
    EXPECT_EQ(answers, 3);
}

TEST(InProcessTimeService, RefusesAnyOtherPage) {
    InProcessTimeService service([] { return 5; });
    bool called = false;
    EXPECT_FALSE(
        service.get("http://in-process/other", [&](const HttpResponse&) { called = true; }));
    service.poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(service.inFlight(), 0u);
}

}  // namespace
