#include "engine/clock/SystemDeviceClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Zones given as POSIX rules, so no zone database is needed.
class SystemDeviceClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    void useZone(const char* rule) {
        if (!saved_ && std::getenv("TZ") != nullptr) {
            saved_ = std::getenv("TZ");
        }
        setenv("TZ", rule, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(SystemDeviceClockTest, NowIsTheRealTimeShiftedByTheZone) {
    useZone("CST-8");
    const SystemDeviceClock clock;
    const DateTime expected =
        DateTime::epoch1970().addSeconds(static_cast<double>(std::time(nullptr)) + 8 * 3600);
    const DateTime now = clock.now();
    EXPECT_EQ(now.kind(), DateTimeKind::Local);
    EXPECT_LT(std::abs((now - expected).totalSeconds()), 2.0);
    EXPECT_EQ(clock.utcOffsetSeconds(now), 8 * 3600);
}

// A zone with summer time: the offset must be the one at the instant asked about, for a
// local time as well as for a UTC instant, not the one in force now.
TEST_F(SystemDeviceClockTest, OffsetFollowsSummerTimeAtTheGivenInstant) {
    useZone("EST5EDT,M3.2.0,M11.1.0");
    const SystemDeviceClock clock;
    struct Case {
        DateTime instant;
        std::int64_t offset;
    };
    const Case cases[] = {
        {DateTime(2021, 1, 15, 12, 0, 0, 0, DateTimeKind::Local), -5 * 3600},
        {DateTime(2021, 7, 15, 12, 0, 0, 0, DateTimeKind::Local), -4 * 3600},
        {DateTime(2021, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc), -5 * 3600},
        {DateTime(2021, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc), -4 * 3600},
        // On 2021-03-14 the clocks jump from 02:00 local (07:00 UTC) to 03:00.
        {DateTime(2021, 3, 14, 6, 59, 59, 0, DateTimeKind::Utc), -5 * 3600},
        {DateTime(2021, 3, 14, 7, 0, 0, 0, DateTimeKind::Utc), -4 * 3600},
        {DateTime(2021, 3, 14, 1, 30, 0, 0, DateTimeKind::Local), -5 * 3600},
        {DateTime(2021, 3, 14, 3, 30, 0, 0, DateTimeKind::Local), -4 * 3600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clock.utcOffsetSeconds(c.instant), c.offset) << c.instant;
    }
    const DateTime summer(2021, 7, 15, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(clock.toLocal(clock.toUtc(summer)), summer);
}

}  // namespace
