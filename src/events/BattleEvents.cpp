/*
 * Resolves fights for the current event row and writes the outcome into the story and the hero's
 * record. The constructor registers two handlers with the engine; eventBattle draws the winner,
 * applies the win or the loss, names the monster and, after a win, may drop a card. The steps
 * share the engine's story text, which each edits in turn, so their order matters. A row must be
 * current before they run, as its kind and texts are read from it.
 */
#include "events/BattleEvents.h"

#include <cassert>
#include <string>

#include "board/Square.h"
#include "collections/Artifacts.h"
#include "collections/Skills.h"
#include "engine/base/BoundedProduct.h"
#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "events/EventEngine.h"
#include "events/MissionSlot.h"
#include "hero/AwakeningBoost.h"
#include "hero/HeroRecord.h"
#include "hero/SaturatingSum.h"
#include "monsters/MonsterCards.h"
#include "monsters/MonsterPicker.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"

namespace {

// The monster classes as the event and escape-story tables spell them.
constexpr std::string_view kSmall = "小怪";
constexpr std::string_view kElite = "精英怪物";
constexpr std::string_view kBoss = "BOSS";
constexpr std::string_view kDemonKing = "魔王";

struct ExpRange {
    std::int32_t low;
    std::int32_t high;
};

// A kind other than elite or boss, even an unknown one, gets the small monsters' range.
ExpRange expRange(std::string_view kind) {
    if (kind == kElite) {
        return {tunedInt("events.elite_exp_low"), tunedInt("events.elite_exp_high")};
    }
    if (kind == kBoss) {
        return {tunedInt("events.boss_exp_low"), tunedInt("events.boss_exp_high")};
    }
    return {tunedInt("events.small_exp_low"), tunedInt("events.small_exp_high")};
}

// A boost at level 0, or none yet, gives nothing.
float boostShare(const AwakeningBoost* boost) {
    // Effect times level, in percent: effect 5 at level 3 gives 15, which the callers divide by
    // 100.
    return boost != nullptr ? boost->effect() * static_cast<float>(boost->level()) : 0.0f;
}

}  // namespace

BattleEvents::BattleEvents(EventEngine& control, MonsterPicker& monsters, MonsterCards& cards)
    : control_(control), monsters_(monsters), cards_(cards) {
    // The handlers capture this object, so it has to live for as long as the engine can dispatch
    // to them.
    control_.addHandler("eventBattle", [this] { eventBattle(); });
    control_.addHandler("eventBigBoss", [this] { eventBigBoss(); });
}

std::int32_t BattleEvents::heroStrength() const {
    const HeroRecord& hero = control_.record();
    return hero.weapon() + hero.shield() + hero.partnerStrength() +
           control_.artifacts().artifactStrength() + control_.skills().skillStrength();
}

std::int32_t BattleEvents::monsterStrength() const {
    const HeroRecord& hero = control_.record();
    const std::int32_t year = hero.year();
    const std::int32_t month = hero.month();
    // In 64 bits: a far year must give the strongest monster, not a wrapped weak one.
    const auto strength = [&](std::int64_t perYear, std::int64_t plusMonth) {
        // For example, 100 a year in year 3, month 5 gives 305.
        return boundedTo32Bits(perYear * year + plusMonth);
    };
    const std::string& kind = control_.data()->kind;
    if (kind == kSmall) {
        return strength(tunedInt("events.small_strength_per_year"), month);
    }
    if (kind == kElite) {
        return strength(tunedInt("events.elite_strength_per_year"), month);
    }
    if (kind == kBoss) {
        return strength(tunedInt("events.boss_strength_per_year"), month);
    }
    if (kind == kDemonKing) {
        return strength(tunedInt("events.demon_king_strength_per_year"), month);
    }
    // An unlisted kind grows with the year only; the month adds nothing.
    return strength(tunedInt("events.other_strength_per_year"), 0);
}

bool BattleEvents::heroWins() {
    // A forced outcome of 1 is a loss and a higher one a win; below 1 the draw decides.
    if (control_.forcedBattleOutcome() >= 1) {
        return control_.forcedBattleOutcome() != 1;
    }
    const auto hero = static_cast<float>(heroStrength());
    const auto monster = static_cast<float>(monsterStrength());
    // The chance to win is hero / (hero + monster): strengths 30 and 10 win on a draw below 0.75.
    return control_.rng().value() * (hero + monster) < hero;
}

void BattleEvents::eventBattle() {
    const std::string kind = control_.data()->kind;
    // The challenge row shares this handler's name, but its texts are two wins and a loss.
    if (kind == kDemonKing) {
        challengeDemonKing();
        return;
    }
    // Missions hear of the arrival before the fight, so they are told whichever way it ends.
    if (const Square* square = control_.currentSquare()) {
        const std::string place = square->type();
        forEachShownMission([&place](MissionSlot& mission) { mission.arriveAt(place); });
    }
    const bool won = heroWins();
    if (won) {
        win(kind);
    } else {
        lose(kind);
    }
    // Filled in only after win() or lose(): a loss replaces the whole text, and the names have to
    // go into the one that stands.
    const std::int32_t species = monsters_.randomIndex();
    control_.replaceText("{怪物种}", monsters_.rowdataByIndex(species).species);
    control_.replaceText("{怪物名}", monsters_.randomName());
    if (won) {
        // The species is the one just named in the story, so the card matches it.
        dropCard(kind, species);
    }
}

void BattleEvents::win(std::string_view kind) {
    forEachShownMission([kind](MissionSlot& mission) { mission.kill(kind); });
    Rng& rng = control_.rng();
    HeroRecord& hero = control_.record();
    const ExpRange range = expRange(kind);
    // The upper bound of range() is exclusive, hence the + 1: a range of 3 to 5 can give 5.
    const std::int32_t exp = rng.range(range.low, range.high + 1);
    // Every class brings the same haul; their texts show different parts of it.
    const std::int32_t common = boundedProduct(tunedInt("events.common_per_year"), hero.year());
    // The fraction is cut off: 25 common materials at a share of 0.25 give 6 rare ones.
    const auto rare =
        static_cast<std::int32_t>(static_cast<float>(common) * tunedReal("events.rare_share"));
    // Summed in 64 bits, as two large 32-bit amounts could overflow. With 25 and 6 materials at 10
    // each, the money is 310.
    const std::int32_t money =
        boundedProduct(std::int64_t{common} + rare, tunedInt("events.money_per_material"));
    // Experience counts down: needEXP holds what is still missing, and a doubled win takes the
    // same amount off once more below.
    hero.setNeedEXP(hero.needEXP() - exp);
    hero.setCommonMaterials(saturatingSum(hero.commonMaterials(), common));
    hero.setRareMaterials(saturatingSum(hero.rareMaterials(), rare));
    hero.setMoney(saturatingSum(hero.money(), money));
    control_.replaceText("{获得基础材料}", std::to_string(common));
    control_.replaceText("{获得珍稀材料}", std::to_string(rare));

    if (rng.value() < boostShare(control_.boosts().exp) / 100.0f) {
        control_.replaceText("{获得经验}", std::to_string(exp) + gameText("events.double_exp"));
        hero.setNeedEXP(hero.needEXP() - exp);
    } else {
        control_.replaceText("{获得经验}", std::to_string(exp));
    }

    // Drawn even without a money boost, so a win takes the same number of draws here either way.
    const float bonusDraw = rng.value();
    // Cut to whole money: a share of 15 on 310 gives 46. A bonus that comes to 0 is neither
    // announced nor paid.
    const auto bonus = static_cast<std::int32_t>(boostShare(control_.boosts().money) *
                                                 static_cast<float>(money) / 100.0f);
    if (bonusDraw < tunedReal("events.money_bonus_chance") && bonus >= 1) {
        control_.replaceText(
            "{获得金钱}", std::to_string(money) +
                              gameText("events.money_bonus", {{"bonus", std::to_string(bonus)}}));
        hero.setMoney(saturatingSum(hero.money(), bonus));
    } else {
        control_.replaceText("{获得金钱}", std::to_string(money));
    }
}

void BattleEvents::lose(std::string_view kind) {
    HeroRecord& hero = control_.record();
    control_.setStoryText(control_.data()->alternativeText);
    // Up to this level a lost fight against the stronger classes ends in an escape story.
    if (hero.level() <= tunedInt("events.last_escape_level") && (kind == kElite || kind == kBoss)) {
        const auto& stories = GameTables::instance().escapeStories.rows;
        // Rows 0 to 3 hold the elite stories and rows 4 to 7 the boss ones. The upper bound of
        // range() is exclusive, so the table needs at least eight rows.
        const std::int32_t first = kind == kElite ? 0 : 4;
        control_.setStoryText(
            stories[static_cast<std::size_t>(control_.rng().range(first, first + 4))].text);
    }
    // A loss costs one year, whichever text was chosen.
    hero.setYear(hero.year() - 1);
}

void BattleEvents::dropCard(std::string_view kind, std::int32_t species) {
    const MonsterRow& row = monsters_.rowdataByIndex(species);
    std::int32_t threshold = 0;
    if (kind == kSmall) {
        threshold = row.smallDropThreshold;
    } else if (kind == kElite) {
        threshold = row.eliteDropThreshold;
    } else if (kind == kBoss) {
        threshold = row.bossDropThreshold;
    } else {
        return;
    }
    // Draws 1 to 99: a threshold of 30 drops a card on 1 to 29, a threshold of 1 never does and
    // one of 100 always does.
    if (control_.rng().range(1, 100) < threshold) {
        cards_.addCard1(species);
        control_.setStoryText(control_.storyText() + "\n" +
                              gameText("events.card_dropped", {{"species", row.species}}));
    }
}

std::int32_t BattleEvents::castleLevel() {
    return tunedInt("events.castle_level");
}

void BattleEvents::eventBigBoss() {
    // Replacing the text also removes the row's button tokens, so no challenge is offered: the
    // engine makes its buttons from the story after the handler returns.
    if (control_.record().level() < castleLevel()) {
        control_.setStoryText(gameText("events.castle_retreat"));
    }
    // From the castle's level on its own text stands: it offers the challenge.
}

void BattleEvents::challengeDemonKing() {
    // This row's texts mean a win with an artifact (text), a win in an empty castle
    // (alternativeText) and a loss (thirdText).
    const EventRow& row = *control_.data();
    if (!heroWins()) {
        control_.setStoryText(row.thirdText);
        return;
    }
    // A win brings an artifact unless the draw falls at or below the empty castle's share.
    control_.setStoryText(
        control_.rng().value() > tunedReal("events.empty_castle") ? row.text : row.alternativeText);
}

// Hidden slots, and slots without a mission component, are passed over.
void BattleEvents::forEachShownMission(const std::function<void(MissionSlot&)>& call) const {
    for (Object* slot : control_.missions()) {
        if (!slot->active()) {
            continue;
        }
        if (MissionSlot* mission = slot->getComponent<MissionSlot>()) {
            call(*mission);
        }
    }
}
