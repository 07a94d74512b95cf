/*
 * Drives the mission and death shortcuts through the full game screen and reads the outcome from
 * the mission cards, the store and the revive wait. Mission times follow the game clock, which a
 * test sets first, while the death time is measured on the device clock. SetUp looks up the event
 * engine whose slots the helpers read.
 */
#include <gtest/gtest.h>

#include "death/Death.h"
#include "death/ReviveByWaiting.h"
#include "devpanel/DeveloperActions.h"
#include "devpanel/DeveloperOnScreen.h"
#include "events/EventEngine.h"
#include "missions/MissionCard.h"
#include "monsters/MonsterFixture.h"

namespace {

// The developer's mission and death actions on the whole game screen.
class DeveloperActionsTimers : public ::testing::Test {
protected:
    void SetUp() override { control = game.root().findComponent<EventEngine>(); }

    int shownMissions() const {
        int shown = 0;
        for (const Object* slot : control->missions()) {
            shown += slot->active() ? 1 : 0;
        }
        return shown;
    }
    MissionCard& slot(std::size_t index) {
        return *control->missions().at(index)->getComponent<MissionCard>();
    }

    // Declaration order matters: developer is built from game and device, and script points into
    // developer, so each must come after what it uses.
    MonsterFixture game;
    ManualDeviceClock device{DateTime(2027, 3, 1, 12, 0, 0, 0, DateTimeKind::Local), 0};
    EventEngine* control = nullptr;
    DeveloperOnScreen developer{game.root(), game.store(), device};
    DeveloperActions* script = &developer.script;
};

TEST_F(DeveloperActionsTimers, MissionsAreAddedAndRemovedUpToTheirLimits) {
    // Slots 0 and 1 are both indexed further down, so fewer than two would make the later checks
    // meaningless.
    ASSERT_GE(control->missions().size(), 2u);
    script->removeMission();
    script->setMissionProgress();
    EXPECT_EQ(shownMissions(), 0) << "nothing to remove or advance";

    game.setClock(MonsterFixture::kMorning);
    for (std::size_t i = 0; i < control->missions().size(); ++i) {
        script->addMission();
    }
    EXPECT_EQ(shownMissions(), static_cast<int>(control->missions().size()));
    script->addMission();
    EXPECT_EQ(shownMissions(), static_cast<int>(control->missions().size())) << "every slot in use";

    // The key is taken while slot 0 is in use, so that the check after removal looks for the same
    // stored title.
    const std::string titleKey = slot(0).key() + "title";
    ASSERT_TRUE(game.store().hasKey(titleKey));
    script->removeMission();
    EXPECT_FALSE(control->missions()[0]->active());
    EXPECT_FALSE(game.store().hasKey(titleKey));
    EXPECT_EQ(shownMissions(), static_cast<int>(control->missions().size()) - 1);

    const int progress = slot(1).progress();
    script->setMissionProgress();
    EXPECT_EQ(slot(1).progress(), progress + 1) << "the first shown slot is now the second";
}

TEST_F(DeveloperActionsTimers, TheMissionTimeSetterLeavesFiveSecondsOfTheDay) {
    game.setClock(MonsterFixture::kMorning);
    script->addMission();
    const DateTime started = slot(0).startTime();
    game.setClock(DateTime::epoch1970());
    script->setMissionTime();
    game.setClock(MonsterFixture::kMorning);
    EXPECT_EQ(slot(0).startTime(), started) << "nothing before network time";

    game.setClock(MonsterFixture::kMorning.addSeconds(100));
    script->setMissionTime();
    // 86395 is a day's 86400 seconds less 5. Set at morning + 100, the start becomes morning -
    // 86295, which leaves 5 seconds.
    EXPECT_EQ(slot(0).startTime(), MonsterFixture::kMorning.addSeconds(100 - 86395));
}

TEST_F(DeveloperActionsTimers, TheDeathSetterLeavesThreeSecondsOfTheWait) {
    ReviveByWaiting& wait = game.root().findComponent<ScreenRegistry>()->death->waiting();
    wait.setWaitSeconds(120);
    script->setDieTime();
    // With a 120 second wait the death is placed 117 seconds before the device's present time, so
    // 3 seconds remain.
    EXPECT_EQ(wait.dieTime(), device.now().addSeconds(3 - 120));
}

}  // namespace
