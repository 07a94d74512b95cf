/*
 * Carries out the panel's buttons on the live game objects held in links_. Timers are brought
 * close to their end by moving a start time into the past, not by touching a countdown: missions
 * and the war are set from network time and left alone until it is ready, while the death wait is
 * set from the device clock. Actions whose target is absent return early. The two pattern tools
 * share pattern_, check it through patternUsable, and report through writeLog, which feeds both
 * the log and the panel's own label.
 */
#include "devpanel/DeveloperActions.h"

#include <string>
#include <utility>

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

// True only when a clock exists and is ready, so a caller that has seen true can use
// NetworkClock::current() without its own null check, as setMissionTime does.
bool networkTimeReady() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr && clock->ready();
}

}  // namespace

DeveloperActions::DeveloperActions(const Links& links, const Labels& labels)
    : links_(links), labels_(labels) {}

void DeveloperActions::setPattern(std::string pattern) {
    pattern_ = std::move(pattern);
}

void DeveloperActions::setSearchFrom(std::int32_t start) {
    searchFrom_ = start;
}

void DeveloperActions::update() {
    const RewardedVideo& ads = links_.ads;
    labels_.videoState.setText(ads.isnull() ? "null" : ads.isReady() ? "True" : "False");
}

void DeveloperActions::addMoney(std::int32_t value) {
    links_.record.setMoney(saturatingSum(links_.record.money(), value));
}

// Works as a switch with the limit included in the refill: 50 becomes 100, 51 becomes 0. Pressed
// repeatedly from 100 it gives 0, then 100 again.
void DeveloperActions::setEnergy() {
    links_.record.setEnergy(links_.record.energy() <= kEnergyLimitForRefill ? kFullEnergy : 0);
}

void DeveloperActions::giveAllCards() {
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
        links_.cards.setCard(index, kCardsEach);
    }
}

void DeveloperActions::addSkill() {
    Skills& talents = links_.control.skills();
    // Failure comes back as the text "null", not as an empty string or a pointer, so the
    // comparison must keep that exact word.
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
    // An inactive slot counts as free. Only the first free one is used, and the loop ends there
    // even if it has no MissionSlot; with all slots active nothing happens and no message is
    // shown.
    for (Object* slot : links_.control.missions()) {
        if (slot->active()) {
            continue;
        }
        if (MissionSlot* mission = slot->getComponent<MissionSlot>()) {
            mission->create();
        }
        return;
    }
}

// Looks no further than the first active slot, so the result is null both when no slot is active
// and when that slot carries no MissionCard. Callers must check it.
MissionCard* DeveloperActions::firstShownMission() const {
    for (Object* slot : links_.control.missions()) {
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
    // With a day of 86400 seconds, a start 86395 seconds ago leaves 5 to run.
    mission->setStartTime(NetworkClock::current()->time.addSeconds(-kMissionSecondsBack));
}

void DeveloperActions::setDieTime() {
    if (links_.death == nullptr) {
        return;
    }
    ReviveByWaiting& wait = links_.death->waiting();
    // The remaining wait is die time plus waitSeconds() minus now, so this leaves
    // kDeathSecondsLeft whatever the wait's length. For a wait of 60 seconds the die time becomes
    // now - 57, and 3 seconds remain.
    wait.setDieTime(links_.deviceClock.now().addSeconds(kDeathSecondsLeft - wait.waitSeconds()));
}

void DeveloperActions::setWarStartTime() {
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready() || links_.cards.battlefield == nullptr) {
        return;
    }
    links_.cards.battlefield->setStartTime(clock->time.addSeconds(-kWarSecondsBack));
}

void DeveloperActions::setWarWin() {
    if (links_.cards.battlefield == nullptr) {
        return;
    }
    links_.cards.battlefield->setHealth(kWarWinHealth);
}

void DeveloperActions::speedup() {
    // A reference into the world's own time, so the assignment below changes the speed of that
    // whole world. Any scale other than exactly 1 goes back to 1.
    double& scale = object().world()->time().timeScale;
    scale = scale == 1 ? kFastTimeScale : 1;
}

void DeveloperActions::moveOfSteps(std::int32_t step) {
    Dice& dice = links_.control.dice();
    // A roll into a walk or an open event would run two at once.
    if (!dice.ready()) {
        FloatingMessages::show(gameText("dev.dice_busy"));
        return;
    }
    dice.rollForced(step);
}

void DeveloperActions::showVideo() {
    links_.ads.showRewardedVideo();
}

void DeveloperActions::loadVideo() {
    links_.ads.loadRewardedVideo();
    FloatingMessages::show(gameText("dev.loading_ad"));
}

void DeveloperActions::payVideoReward() {
    links_.ads.completeVideo();
}

void DeveloperActions::togglePanel() {
    object().setActive(!object().active());
}

// Run before each use of pattern_, since setPattern stores the text unchecked. A pattern that
// fails is reported in the log and the caller stops there.
bool DeveloperActions::patternUsable() {
    if (Regex::compiles(pattern_)) {
        return true;
    }
    writeLog("DeveloperActions: the pattern does not compile: " + pattern_);
    return false;
}

void DeveloperActions::tryMatch() {
    if (!patternUsable()) {
        return;
    }
    const std::string& subject = labels_.testText.text();
    // An absent match is an ordinary result: it is logged as an empty value with zero groups, and
    // returning here keeps match from being dereferenced below.
    const auto match = Regex::firstMatch(subject, pattern_);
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
    if (!patternUsable()) {
        return;
    }
    writeLog(Regex::replaceFirst(labels_.testText.text(), pattern_, searchFrom_, "{YSJ}"));
}

// Takes its own copy of the line, writes it to the log first and only then moves it into
// shownLines_. The oldest entries drop out beyond kShownLogLines, so a sixth line pushes out the
// first, and the label is rebuilt from what is left.
void DeveloperActions::writeLog(std::string line) {
    Log::write(line);
    shownLines_.push_back(std::move(line));
    while (shownLines_.size() > kShownLogLines) {
        shownLines_.pop_front();
    }
    std::string shown;
    for (const std::string& entry : shownLines_) {
        shown += (shown.empty() ? "" : "\n") + entry;
    }
    labels_.log.setText(shown);
}
