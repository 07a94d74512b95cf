/*
 * Grants what a finished story text promises. Each step searches the engine's story text for its
 * own token, changes the hero or a collection, and writes the outcome over the token. The text is
 * the only link between the steps: a filled token is gone, so a second run doesn't grant it again.
 * A token that occurs twice still grants once, since one replacement covers both.
 */
#include "events/EventRewards.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "collections/Artifacts.h"
#include "collections/Skills.h"
#include "engine/base/BoundedProduct.h"
#include "engine/scene/Object.h"
#include "events/EventEngine.h"
#include "events/MissionSlot.h"
#include "hero/HeroRecord.h"
#include "hero/SaturatingSum.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"

namespace {

constexpr std::string_view kArtifact = "{得到神器}";
constexpr std::string_view kSkill = "{增加技能}";
constexpr std::string_view kLoss = "{需要金钱}";
constexpr std::string_view kGain = "{获得金钱}";
constexpr std::string_view kMission = "{增加任务}";

// The collections answer "null" when they added nothing.
std::string shownResult(std::string added) {
    // Only the exact word "null" is swapped for the tuned message; other results are shown as they
    // come.
    return added == "null" ? gameText("events.nothing_added") : added;
}

}  // namespace

void EventRewards::run() {
    grantArtifact();
    grantSkill();
    // Loss goes before gain, which matters when a text has both: with 30 money, a loss of 50 and a
    // gain of 20, the hero ends with 20, while the other order would leave 0.
    loseMoneyAssets();
    grantMoneyAndMaterials();
    grantMission();
}

bool EventRewards::textHas(std::string_view placeholder) const {
    return control_.storyText().find(placeholder) != std::string::npos;
}

void EventRewards::grantArtifact() {
    if (!textHas(kArtifact)) {
        return;
    }
    Artifacts& artifacts = control_.artifacts();
    // The artifact is added while the arguments are evaluated, so the text shows the actual
    // result.
    control_.replaceText(kArtifact, shownResult(artifacts.addArtifact(artifacts.randomName())));
}

void EventRewards::grantSkill() {
    if (!textHas(kSkill)) {
        return;
    }
    Skills& skills = control_.skills();
    control_.replaceText(kSkill, shownResult(skills.addSkill(skills.randomName())));
}

void EventRewards::loseMoneyAssets() {
    if (!textHas(kLoss)) {
        return;
    }
    HeroRecord& hero = control_.record();
    const std::int32_t amount = boundedProduct(hero.year(), tunedInt("events.loss_per_year"));
    // The text names the whole sum even when the hero carries less.
    control_.replaceText(kLoss, std::to_string(amount));
    // Capping the loss at what the hero carries stops at zero: a loss of 150 against 120 leaves 0.
    hero.setMoney(hero.money() - std::min(amount, hero.money()));
}

void EventRewards::grantMoneyAndMaterials() {
    if (!textHas(kGain)) {
        return;
    }
    HeroRecord& hero = control_.record();
    const std::int32_t amount = boundedProduct(hero.year(), tunedInt("events.gain_per_year"));
    control_.replaceText(kGain, std::to_string(amount));
    // A plain sum could overflow 32 bits for a very rich hero.
    hero.setMoney(saturatingSum(hero.money(), amount));
}

void EventRewards::grantMission() {
    if (!textHas(kMission)) {
        return;
    }
    // A mission's day is counted on the network clock; without it none can start.
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        // The token is still removed, so the player never sees it raw.
        control_.replaceText(kMission, "");
        return;
    }
    const auto& slots = control_.missions();
    // An inactive slot counts as free, and the first in list order is taken.
    const auto free = std::find_if(slots.begin(), slots.end(),
                                   [](const Object* slot) { return !slot->active(); });
    if (free == slots.end()) {
        control_.replaceText(kMission, gameText("events.no_free_mission_slot"));
        return;
    }
    MissionSlot* mission = (*free)->getComponent<MissionSlot>();
    assert(mission != nullptr && "every mission slot carries its mission");
    control_.replaceText(kMission, mission->create());
}
