/*
 * A callback is checked against a network clock set by hand: it waits until the clock has a time,
 * compares that date with the one stored under its key, fires if the day is later and stores the
 * new time. The fixture's clock has no HTTP client, so tests assign its time, add a callback and
 * run a frame. The store and the fire count outlive each callback object, which lets one test play
 * several game starts.
 */
#include "time/OndayCallback.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ManualDeviceClock.h"
#include "support/Harness.h"
#include "time/NetWorkTime.h"

namespace {

class OndayCallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& clockHost = h_.root().addChild("network_time");
        clock_ = &clockHost.addComponent<NetWorkTime>(nullptr, "", h_.store(), device_);
        h_.frame();
    }

    // A new object, as at the next start of the game.
    OndayCallback& addCallback() {
        OndayCallback& callback = h_.root().addChild("daily").addComponent<OndayCallback>();
        // The component puts ONDAYCALLBACK before this key, so its time is stored under
        // ONDAYCALLBACKreset.
        callback.key = "reset";
        callback.ondaycallback.add([this] { ++fired_; });
        return callback;
    }

    Harness h_;
    ManualDeviceClock device_;
    NetWorkTime* clock_ = nullptr;
    int fired_ = 0;
};

TEST_F(OndayCallbackTest, FiresOnALaterCalendarDate) {
    struct Case {
        std::optional<DateTime> stored;
        DateTime now;
        bool fires;
    };
    // Whole dates are compared: 31 January to 1 February fires though the day number drops, and 5
    // January to 5 February fires though it is equal. A date earlier than the stored one does not
    // fire.
    const Case cases[] = {
        {DateTime(2027, 1, 31, 23, 0, 0), DateTime(2027, 2, 1, 0, 5, 0), true},
        {DateTime(2027, 1, 5, 10, 0, 0), DateTime(2027, 1, 5, 23, 0, 0), false},
        {DateTime(2027, 1, 5), DateTime(2027, 2, 5), true},
        {DateTime(2027, 12, 31), DateTime(2028, 1, 1), true},
        {DateTime(2027, 1, 6), DateTime(2027, 1, 5), false},
        {std::nullopt, DateTime(2027, 1, 5), false},  // a fresh install reads as today
    };
    for (const Case& c : cases) {
        h_.store().deleteAll();
        fired_ = 0;
        if (c.stored) {
            OndayCallback::saveTime("ONDAYCALLBACKreset", *c.stored);
        }
        clock_->time = c.now;
        OndayCallback& callback = addCallback();
        h_.frame();
        EXPECT_EQ(fired_, c.fires ? 1 : 0) << c.now;
        EXPECT_TRUE(callback.isinit);
        // The check stores the current time even when nothing fired.
        EXPECT_EQ(OndayCallback::getTime("ONDAYCALLBACKreset"), c.now);
        callback.object().destroy();
        h_.frame();
    }
}

TEST_F(OndayCallbackTest, ChecksOncePerLifeAsSoonAsTheClockIsSet) {
    OndayCallback::saveTime("ONDAYCALLBACKreset", DateTime(2027, 1, 4));
    OndayCallback& callback = addCallback();
    h_.frames(10);
    EXPECT_FALSE(callback.isinit) << "waits for the network clock";
    EXPECT_EQ(OndayCallback::getTime("ONDAYCALLBACKreset"), DateTime(2027, 1, 4));

    clock_->time = DateTime(2027, 1, 5, 7, 0, 0);
    h_.frame();
    EXPECT_TRUE(callback.isinit);
    EXPECT_EQ(fired_, 1);

    clock_->time = DateTime(2027, 1, 6, 7, 0, 0);
    h_.frames(10);
    EXPECT_EQ(fired_, 1) << "one check per life";
    EXPECT_EQ(OndayCallback::getTime("ONDAYCALLBACKreset"), DateTime(2027, 1, 5, 7, 0, 0));

    // The check on 5 January was the last one stored, so a new object finds 6 January later and
    // fires.
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 2) << "the next start checks again";
}

// Checked while the time service answered ten years ahead: the true day does not pay again,
// and the day after it does, instead of ten years later.
TEST_F(OndayCallbackTest, ACheckOnAClockFarAheadLeavesTheNextDayToPay) {
    OndayCallback::saveTime("ONDAYCALLBACKreset", DateTime(2037, 1, 2, 7, 0, 0));
    clock_->time = DateTime(2027, 1, 5, 7, 0, 0);
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 0);
    // The earlier time replaces 2037, so 6 January counts as a later day below.
    EXPECT_EQ(OndayCallback::getTime("ONDAYCALLBACKreset"), DateTime(2027, 1, 5, 7, 0, 0));
    clock_->time = DateTime(2027, 1, 6, 7, 0, 0);
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 1);
}

// This harness holds no network clock at all, so the callback keeps waiting instead of falling
// back to another time.
TEST(OndayCallbackWithoutClock, NeverChecks) {
    Harness h;
    OndayCallback& callback = h.root().addChild("daily").addComponent<OndayCallback>();
    int fired = 0;
    callback.ondaycallback.add([&] { ++fired; });
    h.frames(10);
    EXPECT_FALSE(callback.isinit);
    EXPECT_EQ(fired, 0);
}

}  // namespace
