/*
 * Carries out the developer panel's actions by changing the live game objects directly: money,
 * energy, cards, missions, waiting times, the battlefield, dice and videos. The mission actions
 * share firstShownMission, so they act on the same slot, while the two pattern tests share
 * patternUsable and report through writeLog. Time actions shift stored start times instead of the
 * clocks. Some links are checked for null before use; heroRecord, eventEngine and warcraftCardData
 * are used directly and must be set before their actions run.
 */
#include "testpanel/TestScript.h"

#include <string>

#include "board/Dice.h"
#include "collections/TalentsData.h"
#include "death/DieEventplaneData.h"
#include "death/TimeToRetireData.h"
#include "events/EventEngine.h"
#include "events/MissionSlot.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/ProgressBar.h"
#include "hero/SaturatingSum.h"
#include "missions/Mission.h"
#include "monsters/BattlefieldPlaneData.h"
#include "monsters/WarcraftCardData.h"
#include "platform/Button.h"
#include "platform/DeviceClock.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Regex.h"
#include "platform/World.h"
#include "rewards/ADSManage.h"
#include "time/NetworkClock.h"

namespace {

constexpr std::int32_t kFullEnergy = 100;
// At exactly 50 energy the action still refills; from 51 it empties.
constexpr std::int32_t kEnergyLimitForRefill = 50;
constexpr std::int32_t kCardsEach = 30;
constexpr std::size_t kShownLogLines = 5;

// The null test comes first because current() may return no clock at all.
bool networkTimeReady() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr && clock->ready();
}

}  // namespace

void TestScript::update() {
    if (text == nullptr || aDSManage == nullptr) {
        return;
    }
    // isnull is asked before isReady, so a missing video shows as "null" and not as "False".
    text->setText(aDSManage->isnull() ? "null" : aDSManage->isReady() ? "True" : "False");
}

void TestScript::addMoney(std::int32_t value) {
    // The sum goes through saturatingSum because plain signed addition has undefined behaviour on
    // overflow.
    heroRecord->setMoney(saturatingSum(heroRecord->money(), value));
}

void TestScript::setEnergy() {
    // Repeated presses alternate between the ends: 30 becomes 100, then 0, then 100 again.
    heroRecord->setEnergy(heroRecord->energy() <= kEnergyLimitForRefill ? kFullEnergy : 0);
}

void TestScript::getallCard() {
    for (int index = 0; index < WarcraftCardData::kCardCount; ++index) {
        // Sets the count instead of adding to it, so a species that already had more than 30 cards
        // drops to 30.
        warcraftCardData->setCard(index, kCardsEach);
    }
}

void TestScript::addTalent() {
    TalentsData& talents = *eventEngine->talentsData;
    const std::string added = talents.addTalent(talents.randomName());
    // addTalent reports failure with the text "null", not with an empty string or an exception.
    FloatingMessages::show(added == "null" ? "增加技能失败" : "增加技能:" + added);
}

void TestScript::addMission() {
    // A new mission starts at network time.
    if (!networkTimeReady()) {
        FloatingMessages::show("网络时间未同步，无法添加任务");
        return;
    }
    for (Object* slot : eventEngine->missions) {
        if (slot->active()) {
            continue;
        }
        if (MissionSlot* mission = slot->getComponent<MissionSlot>()) {
            mission->create();
        }
        // Stops at the first free slot, even if it has no MissionSlot, so one press creates at
        // most one mission. With all slots active the loop ends and nothing happens.
        return;
    }
}

Mission* TestScript::firstShownMission() const {
    for (Object* slot : eventEngine->missions) {
        if (slot->active()) {
            // The search ends at the first active slot; if that slot has no Mission the result is
            // null, and later slots are not tried.
            return slot->getComponent<Mission>();
        }
    }
    return nullptr;
}

void TestScript::removeMission() {
    if (Mission* mission = firstShownMission()) {
        // An inactive slot counts as free, so addMission can use it again.
        mission->object().setActive(false);
        mission->deleteKey();
    }
}

void TestScript::setMission_proess_num() {
    if (Mission* mission = firstShownMission()) {
        mission->setProess_num(saturatingSum(mission->proess_num(), 1));
    }
}

void TestScript::setMissiontime() {
    Mission* mission = firstShownMission();
    if (mission == nullptr || !networkTimeReady()) {
        return;
    }
    // Counts back from the current network time, not from the old start, so repeated presses do
    // not add up.
    mission->setStarttime(NetworkClock::current()->time.addSeconds(-kMissionSecondsBack));
}

void TestScript::setDieTime() {
    if (dieEventplaneData == nullptr || dieEventplaneData->timeToRetireData == nullptr ||
        deviceClock == nullptr) {
        return;
    }
    TimeToRetireData& wait = *dieEventplaneData->timeToRetireData;
    // Chosen so that the death time plus needTimeToRetire() equals now plus kDeathSecondsLeft.
    // With a needed wait of 600 seconds, death is placed at now + kDeathSecondsLeft - 600. This
    // wait uses the device clock, unlike missions and the war.
    wait.setDieTime(deviceClock->now().addSeconds(kDeathSecondsLeft - wait.needTimeToRetire()));
}

void TestScript::setWarStartime() {
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready() || warcraftCardData->battlefieldPlaneData == nullptr) {
        return;
    }
    warcraftCardData->battlefieldPlaneData->setStarttime(clock->time.addSeconds(-kWarSecondsBack));
}

void TestScript::setWarWin() {
    if (warcraftCardData->battlefieldPlaneData == nullptr) {
        return;
    }
    warcraftCardData->battlefieldPlaneData->healthBar->setCurrent(kWarWinHealth);
}

void TestScript::speedup() {
    double& scale = object().world()->time().timeScale;
    // scale is a reference into the world's time, so the assignment takes effect there. Any value
    // other than 1 goes back to 1.
    scale = scale == 1 ? kFastTimeScale : 1;
}

void TestScript::moveOfSteps(std::int32_t step) {
    Dice& dice = *eventEngine->dice;
    // A roll into a walk or an open event would run two at once.
    if (dice.dice_btn != nullptr && !dice.dice_btn->interactable()) {
        FloatingMessages::show("骰子正忙，等事件结束再试");
        return;
    }
    // The fixed step must be in place before roll() runs. Disabling the button afterwards makes a
    // second call stop at the check above.
    dice.fixStep = step;
    dice.roll();
    if (dice.dice_btn != nullptr) {
        dice.dice_btn->setInteractable(false);
    }
}

void TestScript::seeADS() {
    aDSManage->ShowRewardedVideo();
}

void TestScript::loadADS_G() {
    aDSManage->loadRewardedVideo();
    // Shown as soon as the load call returns; it does not tell whether a video arrived.
    FloatingMessages::show("下载广告");
}

void TestScript::adsReward() {
    // Calls the completion handler directly, so the reward path can be tried without playing a
    // video.
    aDSManage->hand_VideoComplete();
}

void TestScript::toggletestBtn() {
    object().setActive(!object().active());
}

bool TestScript::patternUsable() {
    if (Regex::compiles(pattern)) {
        return true;
    }
    writeLog("TestScript: the pattern does not compile: " + pattern);
    return false;
}

void TestScript::testMatche() {
    // The null test short-circuits, so without a text no pattern message is logged.
    if (testText == nullptr || !patternUsable()) {
        return;
    }
    const std::string& subject = testText->text();
    const auto match = Regex::firstMatch(subject, pattern);
    if (!match) {
        writeLog("m.Value:");
        writeLog("m.Groups.Count:0");
        return;
    }
    writeLog("m.Value:" + match->value);
    writeLog("m.Groups.Count:" + std::to_string(match->groups.size()));
    for (std::size_t i = 0; i < match->groups.size(); ++i) {
        const std::string& value = match->groups[i].value;
        // The index is looked up from the group's text alone, so two groups that captured equal
        // text log the same index.
        writeLog("Groups[" + std::to_string(i) + "].Value:" + value +
                 "，IndexOf:" + std::to_string(Regex::utf16IndexOf(subject, value)));
    }
}

void TestScript::testReplace() {
    if (testText == nullptr || !patternUsable()) {
        return;
    }
    // The result goes to the log; the test text itself stays as it was.
    writeLog(Regex::replaceFirst(testText->text(), pattern, startat, "{YSJ}"));
}

void TestScript::writeLog(std::string line) {
    // Must come before the move below, which leaves line without a dependable value.
    Log::write(line);
    if (log_txt == nullptr) {
        return;
    }
    shownLines_.push_back(std::move(line));
    // A sixth line pushes out the oldest, so the label holds the latest five entries, oldest on
    // top.
    while (shownLines_.size() > kShownLogLines) {
        shownLines_.pop_front();
    }
    std::string shown;
    for (const std::string& entry : shownLines_) {
        shown += (shown.empty() ? "" : "\n") + entry;
    }
    log_txt->setText(shown);
}
