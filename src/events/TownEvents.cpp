/*
 * Carries out what happens when the hero meets an event in a town, working on state owned by the
 * event engine. The methods read the hero's record and the current event's data, draw chances from
 * the engine's generator, and write back prices, story text, equipment or the hero's square.
 * Failed draws swap the story for the event's alternative text.
 */
#include "events/TownEvents.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "board/HeroMovement.h"
#include "board/Square.h"
#include "engine/base/Rng.h"
#include "events/EventEngine.h"
#include "hero/HeroRecord.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"

namespace {

// Weapons take item positions 0 to 15, armours 16 to 31, each weakest first.
constexpr std::int32_t kFirstArmour = 16;
// The highest offset within one kind, so armour ends at position 16 + 15 = 31.
constexpr std::int32_t kLastDraw = 15;

}  // namespace

void TownEvents::eventInvest() {
    assert(control_.currentSquare() != nullptr && "an investment offer happens on a town");
    control_.setStoryText(control_.data()->text);
    control_.replaceText("{需要金钱}", std::to_string((control_.currentSquare()->level() + 1) *
                                                      tunedInt("events.invest_per_level")));
}

void TownEvents::eventBuyWeapon() {
    const std::int32_t year = control_.record().year();
    control_.fillPrices(0, year * tunedInt("events.forge_common_per_year"),
                        year * tunedInt("events.forge_rare_per_year"),
                        year * tunedInt("events.forge_money_per_year"));
}

void TownEvents::eventCreateWeapon() {
    HeroRecord& hero = control_.record();
    Rng& rng = control_.rng();
    if (rng.value() > tunedReal("events.forge_success_share")) {
        control_.setStoryText(control_.data()->alternativeText);
        return;
    }
    // Both kinds share one offset. If the tuned reach is 15 rows per 100 levels, level 40 draws
    // between 0 and 6, and the fraction is cut off.
    const std::int32_t level = hero.level();
    // Past level 100 the draw would leave its range; the best of the kind is the limit.
    const std::int32_t k =
        std::min(static_cast<std::int32_t>(
                     rng.range(0.0f, static_cast<float>(level) *
                                         tunedReal("events.forge_rows_per_100_levels") / 100.0f)),
                 kLastDraw);
    const bool armour = !(rng.value() > 0.5f);
    const std::int32_t position = armour ? kFirstArmour + k : k;
    const ItemRow& item = GameTables::instance().items.rows[static_cast<std::size_t>(position)];
    control_.replaceText("{得到新装备}", item.name);
    // The record's values carry a level bonus that the item itself does not.
    const std::int32_t own = armour ? hero.shield() - level * 2 : hero.weapon() - level * 5;
    // At level 10 a shield of 50 counts as 50 - 20 = 30, so a forged armour of value 30 is refused
    // and one of 31 is worn.
    if (item.value <= own) {
        control_.setStoryText(control_.storyText() + "\n" + gameText("events.forged_not_better"));
    } else if (armour) {
        hero.setShieldName(item.name);
    } else {
        hero.setWeaponName(item.name);
    }
}

void TownEvents::event20AND80() {
    // A draw of exactly 0.2 already gives the alternative text; below it the event's own story
    // stays.
    if (!(control_.rng().value() < 0.2f)) {
        control_.setStoryText(control_.data()->alternativeText);
    }
}

void TownEvents::event50AND50() {
    if (!(control_.rng().value() < 0.5f)) {
        control_.setStoryText(control_.data()->alternativeText);
    }
}

void TownEvents::eventTeleport() {
    const std::int32_t pick =
        control_.rng().range(0, static_cast<std::int32_t>(kTeleportSquares.size()));
    control_.walk().placeOn(kTeleportSquares[static_cast<std::size_t>(pick)]);
    // The engine keeps its own current square, so it must follow the hero after the move.
    control_.setCurrentSquare(*control_.walk().currentSquare());
}
