/*
 * Checks that a time reply is read as two characters of any kind followed by milliseconds since
 * 1970, and that malformed or out-of-range bodies give no value. Both tests run a table through
 * parseTimeReply: one compares exact ticks and kind, the other expects an empty result.
 */
#include "time/TimeReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReplyCase {
    std::string body;
    std::int64_t ticks;
};

TEST(TimeReplyParse, TwoSkippedCharactersThenMilliseconds) {
    const std::int64_t y2020 = DateTime(2020, 1, 1).ticks();
    // A millisecond is 10,000 ticks, so a fraction of .12345 is 1,234.5 ticks and 1,234 are kept.
    // The last row is the final millisecond of year 9999, the largest value accepted.
    const ReplyCase cases[] = {
        {"t=1577836800000", y2020},
        {"xx1577836800000", y2020},
        {"\xE6\x97\xB6=1577836800000", y2020},  // a three-byte character counts as one
        {"t=1577836800000.5", y2020 + 5'000},
        {"t=1577836800000.12345", y2020 + 1'234},  // below a tick is dropped
        {"t=1577836800000.", y2020},
        {"t=.5", DateTime::epoch1970().ticks() + 5'000},
        {"t=0", DateTime::epoch1970().ticks()},
        {"t=1577836800000\r\n", y2020},
        {"t=253402300799999", DateTime(9999, 12, 31, 23, 59, 59, 999).ticks()},
    };
    for (const ReplyCase& c : cases) {
        const auto time = parseTimeReply(c.body);
        // Stops the test on an empty result, because the next lines dereference it.
        ASSERT_TRUE(time.has_value()) << c.body;
        EXPECT_EQ(time->ticks(), c.ticks) << c.body;
        EXPECT_EQ(time->kind(), DateTimeKind::Unspecified) << c.body;
    }
}

TEST(TimeReplyParse, RefusesBodiesThatAreNotATime) {
    const std::string cases[] = {
        "",
        "t",
        "t=",
        "t=\r\n",
        "\xE6\x97\xB6=",  // two characters in four bytes, nothing after
        "t=abc",
        "t= 1577836800000",
        "t=-1577836800000",
        "t=+1577836800000",
        "t=1.5e12",
        "t=1.2.3",
        "t=.",
        "t=1577836800000x",
        "t=253402300800000",  // 10000-01-01
        "t=" + std::string(5000, '9'),
        "??not-a-number",
    };
    for (const std::string& body : cases) {
        EXPECT_FALSE(parseTimeReply(body).has_value()) << '"' << body.substr(0, 40) << '"';
    }
}

}  // namespace
