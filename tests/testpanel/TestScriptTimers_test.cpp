/*
 * Drives the developer's mission and death actions against the event engine found on the fixture's
 * screen. SetUp hands the script its collaborators, and the tests then watch the mission slots,
 * the store and the saved times. The mission day follows the game clock set through the fixture,
 * while the wait after death follows the separate device clock.
 */
#include <gtest/gtest.h>

#include "death/DieEventplaneData.h"
#include "death/TimeToRetireData.h"
#include "events/EventEngine.h"
#include "missions/Mission.h"
#include "monsters/MonsterFixture.h"
#include "testpanel/TestScript.h"

namespace {

// The developer's mission and death actions on the whole game screen.
class TestScriptTimers : public ::testing::Test {
protected:
    void SetUp() override {
        control = game.root().findComponent<EventEngine>();
        script = &game.root().addChild("developer").addComponent<TestScript>();
        script->heroRecord = game.record;
        script->eventEngine = control;
        script->warcraftCardData = game.cards;
        script->dieEventplaneData = game.root().findComponent<ScreenRegistry>()->dieEventplaneData;
        // The script reads this manual clock, so the death test can compare times exactly.
        script->deviceClock = &device;
    }

    int shownMissions() const {
        int shown = 0;
        // A slot counts as shown while its object is active; the slot objects themselves stay in
        // the list.
        for (const Object* slot : control->missions) {
            shown += slot->active() ? 1 : 0;
        }
        return shown;
    }
    Mission& slot(std::size_t index) {
        return *control->missions.at(index)->getComponent<Mission>();
    }

    MonsterFixture game;
    ManualDeviceClock device{DateTime(2027, 3, 1, 12, 0, 0, 0, DateTimeKind::Local), 0};
    EventEngine* control = nullptr;
    TestScript* script = nullptr;
};

TEST_F(TestScriptTimers, MissionsAreAddedAndRemovedUpToTheirLimits) {
    ASSERT_GE(control->missions.size(), 2u);
    // With no mission shown, both actions must be harmless calls.
    script->removeMission();
    script->setMission_proess_num();
    EXPECT_EQ(shownMissions(), 0) << "nothing to remove or advance";

    game.setClock(MonsterFixture::kMorning);
    for (std::size_t i = 0; i < control->missions.size(); ++i) {
        script->addMission();
    }
    EXPECT_EQ(shownMissions(), static_cast<int>(control->missions.size()));
    // One call more than there are slots must neither add nor replace a visible mission.
    script->addMission();
    EXPECT_EQ(shownMissions(), static_cast<int>(control->missions.size())) << "every slot in use";

    // The key is built while the mission is still shown, so that its deletion from the store can
    // be checked after the removal.
    const std::string titleKey = slot(0).key() + "title";
    ASSERT_TRUE(game.store().hasKey(titleKey));
    script->removeMission();
    EXPECT_FALSE(control->missions[0]->active());
    EXPECT_FALSE(game.store().hasKey(titleKey));
    EXPECT_EQ(shownMissions(), static_cast<int>(control->missions.size()) - 1);

    const int progress = slot(1).proess_num();
    script->setMission_proess_num();
    EXPECT_EQ(slot(1).proess_num(), progress + 1) << "the first shown slot is now the second";
}

TEST_F(TestScriptTimers, TheMissionTimeSetterLeavesFiveSecondsOfTheDay) {
    game.setClock(MonsterFixture::kMorning);
    script->addMission();
    const DateTime started = slot(0).starttime();
    // The 1970 epoch stands for a network clock that is not set; the setter must then change
    // nothing.
    game.setClock(DateTime::epoch1970());
    script->setMissiontime();
    game.setClock(MonsterFixture::kMorning);
    EXPECT_EQ(slot(0).starttime(), started) << "nothing before network time";

    game.setClock(MonsterFixture::kMorning.addSeconds(100));
    script->setMissiontime();
    // A day has 86400 s, so a start 86395 s before the current clock leaves 5 s.
    EXPECT_EQ(slot(0).starttime(), MonsterFixture::kMorning.addSeconds(100 - 86395));
}

TEST_F(TestScriptTimers, TheDeathSetterLeavesThreeSecondsOfTheWait) {
    TimeToRetireData& wait = *script->dieEventplaneData->timeToRetireData;
    wait.setNeedTimeToRetire(120);
    script->setDieTime();
    // Of a 120 s wait, 117 s must have passed for 3 s to remain, so the death is dated 117 s
    // before the device's present time.
    EXPECT_EQ(wait.dieTime(), device.now().addSeconds(3 - 120));
}

}  // namespace
