/*
 * Builds the game screen on a prepared save and checks that awakening boosts reach the parts that
 * use them: the energy cap, the event engine and the countdown labels. The save is written first,
 * then the screen is built and run for two frames, so loading sees the stored values. Boost times
 * wait for the network clock, which a test sets by hand and then announces through onReady.
 */
#include <gtest/gtest.h>

#include <memory>

#include "awakening/AwakeningCard.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "game/GameScreen.h"
#include "hero/HeroRecord.h"
#include "support/Harness.h"
#include "support/TestGame.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"
#include "time/StoredTimestamp.h"

namespace {

// The whole game screen on a save with an energy boost at level 2 and 115 energy.
class GameScreenProgression : public ::testing::Test {
protected:
    void SetUp() override {
        harness.store().setInt("WAKEUP_energy_boostLEVEL", 2);
        harness.store().setInt("PLAYTIMES", 115);
        // This start at 8:00 is what the last test measures from.
        harness.store().setString(
            "WAKEUP_exp_boostSTARTTIME",
            StoredTimestamp::encode(DateTime(2027, 1, 5, 8, 0, 0), ManualDeviceClock{}));
        game_.buildScreen();
        harness.frames(2);
    }

    // The name must exist and carry a T, as both lookups are dereferenced directly.
    template <typename T>
    T& component(const char* name) {
        return *harness.root().find(name)->getComponent<T>();
    }

private:
    TestGame game_;

protected:
    // Bound to game_, so it must stay declared after it: members are initialised in declaration
    // order.
    Harness& harness = game_.harness();
};

TEST_F(GameScreenProgression, TheRecordLoadsItsEnergyAgainstTheBoostedCap) {
    // The stored 115 lies between the plain cap of 100 and the boosted 120, so capping before the
    // boost is loaded would show up here.
    EXPECT_EQ(component<Label>("playtimes_txt").text(), "精力115/120");
}

TEST_F(GameScreenProgression, EventsReadTheFameExperienceAndMoneyBoosts) {
    const EventEngine& control = *harness.root().findComponent<EventEngine>();
    EXPECT_EQ(control.boosts().fame, &component<AwakeningCard>("fame_boost"));
    EXPECT_EQ(control.boosts().exp, &component<AwakeningCard>("exp_boost"));
    EXPECT_EQ(control.boosts().money, &component<AwakeningCard>("money_boost"));
}

TEST_F(GameScreenProgression, TheBoostsAreRestoredWhenTheNetworkClockIsSet) {
    Button& start = component<Button>("exp_boost_btn_start");
    component<Button>("wakeup_but").press();
    harness.frame();
    EXPECT_FALSE(start.object().active());
    EXPECT_EQ(component<Label>("exp_boost_time_txt").text(), gameText("time.waiting"));

    NetworkClock& clock = component<NetworkClock>("NetWorkTime");
    clock.setTime(DateTime(2027, 1, 5, 9, 0, 0));
    // Raised after setTime, so listeners find the new time already in place.
    clock.onReady.raise();
    harness.frame();
    EXPECT_EQ(component<Label>("exp_boost_time_txt").text(), "1:0:0");
    EXPECT_TRUE(component<Button>("energy_boost_btn_start").object().active());
}

}  // namespace
