#include "timeservice/FallbackTimeGetter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ScriptedReplies.h"
#include "timeservice/TimeService.h"

namespace {

const std::string kUrl = "/cgi-bin/gts/time5a.pr?a=1";

struct Fixture {
    Fixture() {
        auto owned = std::make_unique<ScriptedReplies>();
        owned->reply = {.ok = true, .status = 200, .error = {}, .body = "t=7000"};
        origin = owned.get();
        getter = std::make_unique<FallbackTimeGetter>(
            std::move(owned), [this] { return deviceMillis; }, [this] { return steady; }, 60);
    }

    // The body of the one answer to a request, after as many polls as it takes.
    std::string ask() {
        std::vector<std::string> bodies;
        EXPECT_TRUE(getter->get(kUrl, [&](const HttpResponse& reply) {
            EXPECT_TRUE(reply.ok);
            bodies.push_back(reply.body);
        }));
        for (int poll = 0; poll < 3 && bodies.empty(); ++poll) {
            getter->poll();
        }
        getter->poll();
        EXPECT_EQ(bodies.size(), 1u) << "each request is answered exactly once";
        return bodies.empty() ? "" : bodies.front();
    }

    ScriptedReplies* origin = nullptr;
    std::unique_ptr<FallbackTimeGetter> getter;
    std::int64_t deviceMillis = 1'000;
    double steady = 100;
};

TEST(FallbackTimeGetter, TheOriginsAnswerIsPassedOnWhileItAnswers) {
    Fixture fixture;
    EXPECT_EQ(fixture.ask(), "t=7000");
    EXPECT_EQ(fixture.ask(), "t=7000");
    EXPECT_EQ(fixture.origin->asked, 2);
    EXPECT_FALSE(fixture.getter->onDeviceClock());
}

struct Failure {
    const char* what;
    HttpResponse reply;
    bool refuse;
};

class FallbackOnFailure : public testing::TestWithParam<Failure> {};

TEST_P(FallbackOnFailure, TheDeviceClockAnswersAndTheOriginRestsForThePause) {
    Fixture fixture;
    fixture.origin->reply = GetParam().reply;
    fixture.origin->refuse = GetParam().refuse;
    EXPECT_EQ(fixture.ask(), TimeService::replyAt(1'000));
    // Within the pause the device's answer is there at once, as an in-process one is.
    fixture.getter->get(kUrl, [](const HttpResponse&) {});
    EXPECT_TRUE(fixture.getter->repliesReady());
    fixture.getter->poll();
    EXPECT_FALSE(fixture.getter->repliesReady());
    EXPECT_TRUE(fixture.getter->onDeviceClock());

    fixture.deviceMillis = 2'000;
    fixture.steady += 59;
    EXPECT_EQ(fixture.ask(), TimeService::replyAt(2'000));
    EXPECT_EQ(fixture.origin->asked, 1) << "not asked again within the pause";

    fixture.origin->reply = {.ok = true, .status = 200, .error = {}, .body = "t=9000"};
    fixture.origin->refuse = false;
    fixture.steady += 2;
    EXPECT_EQ(fixture.ask(), "t=9000") << "asked again once the pause is over";
    EXPECT_FALSE(fixture.getter->onDeviceClock());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FallbackOnFailure,
    testing::Values(
        Failure{"no_reply", {.ok = false, .status = 0, .error = "timed out", .body = {}}, false},
        Failure{"not_found", {.ok = false, .status = 404, .error = "HTTP 404", .body = {}}, false},
        Failure{"refused", {}, true}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.what; });

}  // namespace
