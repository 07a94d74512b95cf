#include "devpanel/DeveloperActions.h"

#include <string>

#include "board/Dice.h"
#include "collections/Skills.h"
#include "death/Death.h"
#include "death/ReviveByWaiting.h"
#include "engine/base/Log.h"
#include "engine/clock/DeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "events/MissionSlot.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/ProgressBar.h"
#include "hero/SaturatingSum.h"
#include "missions/MissionCard.h"
#include "monsters/Battlefield.h"
#include "monsters/MonsterCards.h"
#include "rewards/RewardedVideo.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"

namespace {

constexpr std::int32_t kFullEnergy = 100;
constexpr std::int32_t kEnergyLimitForRefill = 50;
constexpr std::int32_t kCardsEach = 30;
constexpr std::size_t kShownLogLines = 5;

bool networkTimeReady() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr && clock->ready();
}

}  // namespace

void DeveloperActions::update() {
    if (text == nullptr || rewardedVideo == nullptr) {
        return;
    }
    text->setText(rewardedVideo->isnull() ? "null" : rewardedVideo->isReady() ? "True" : "False");
}

void DeveloperActions::addMoney(std::int32_t value) {
    heroRecord->setMoney(saturatingSum(heroRecord->money(), value));
}

void DeveloperActions::setEnergy() {
    heroRecord->setEnergy(heroRecord->energy() <= kEnergyLimitForRefill ? kFullEnergy : 0);
}

void DeveloperActions::giveAllCards() {
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
        monsterCards->setCard(index, kCardsEach);
    }
}

void DeveloperActions::addSkill() {
    Skills& talents = eventEngine->skills();
    const std::string added = talents.addSkill(talents.randomName());
    FloatingMessages::show(added == "null" ? gameText("dev.skill_failed")
                                           : gameText("dev.skill_added", {{"skill", added}}));
}

void DeveloperActions::addMission() {
    // A new mission starts at network time.
    if (!networkTimeReady()) {
        FloatingMessages::show(gameText("dev.mission_no_clock"));
        return;
    }
    for (Object* slot : eventEngine->missions()) {
        if (slot->active()) {
            continue;
        }
        if (MissionSlot* mission = slot->getComponent<MissionSlot>()) {
            mission->create();
        }
        return;
    }
}

MissionCard* DeveloperActions::firstShownMission() const {
    for (Object* slot : eventEngine->missions()) {
        if (slot->active()) {
            return slot->getComponent<MissionCard>();
        }
    }
    return nullptr;
}

void DeveloperActions::removeMission() {
    if (MissionCard* mission = firstShownMission()) {
        mission->object().setActive(false);
        mission->deleteKey();
    }
}

void DeveloperActions::setMissionProgress() {
    if (MissionCard* mission = firstShownMission()) {
        mission->setProgress(saturatingSum(mission->progress(), 1));
    }
}

void DeveloperActions::setMissionTime() {
    MissionCard* mission = firstShownMission();
    if (mission == nullptr || !networkTimeReady()) {
        return;
    }
    mission->setStartTime(NetworkClock::current()->time.addSeconds(-kMissionSecondsBack));
}

void DeveloperActions::setDieTime() {
    if (death == nullptr || deviceClock == nullptr) {
        return;
    }
    ReviveByWaiting& wait = death->waiting();
    wait.setDieTime(deviceClock->now().addSeconds(kDeathSecondsLeft - wait.waitSeconds()));
}

void DeveloperActions::setWarStartTime() {
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready() || monsterCards->battlefield == nullptr) {
        return;
    }
    monsterCards->battlefield->setStartTime(clock->time.addSeconds(-kWarSecondsBack));
}

void DeveloperActions::setWarWin() {
    if (monsterCards->battlefield == nullptr) {
        return;
    }
    monsterCards->battlefield->setHealth(kWarWinHealth);
}

void DeveloperActions::speedup() {
    double& scale = object().world()->time().timeScale;
    scale = scale == 1 ? kFastTimeScale : 1;
}

void DeveloperActions::moveOfSteps(std::int32_t step) {
    Dice& dice = eventEngine->dice();
    // A roll into a walk or an open event would run two at once.
    if (!dice.ready()) {
        FloatingMessages::show(gameText("dev.dice_busy"));
        return;
    }
    dice.rollForced(step);
}

void DeveloperActions::showVideo() {
    rewardedVideo->showRewardedVideo();
}

void DeveloperActions::loadVideo() {
    rewardedVideo->loadRewardedVideo();
    FloatingMessages::show(gameText("dev.loading_ad"));
}

void DeveloperActions::payVideoReward() {
    rewardedVideo->completeVideo();
}

void DeveloperActions::togglePanel() {
    object().setActive(!object().active());
}

bool DeveloperActions::patternUsable() {
    if (Regex::compiles(pattern)) {
        return true;
    }
    writeLog("DeveloperActions: the pattern does not compile: " + pattern);
    return false;
}

void DeveloperActions::tryMatch() {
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
        writeLog("Groups[" + std::to_string(i) + "].Value:" + value +
                 "，IndexOf:" + std::to_string(Regex::utf16IndexOf(subject, value)));
    }
}

void DeveloperActions::testReplace() {
    if (testText == nullptr || !patternUsable()) {
        return;
    }
    writeLog(Regex::replaceFirst(testText->text(), pattern, searchFrom, "{YSJ}"));
}

void DeveloperActions::writeLog(std::string line) {
    Log::write(line);
    if (logLabel == nullptr) {
        return;
    }
    shownLines_.push_back(std::move(line));
    while (shownLines_.size() > kShownLogLines) {
        shownLines_.pop_front();
    }
    std::string shown;
    for (const std::string& entry : shownLines_) {
        shown += (shown.empty() ? "" : "\n") + entry;
    }
    logLabel->setText(shown);
}
