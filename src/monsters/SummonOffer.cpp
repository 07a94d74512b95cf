/*
 * Runs one summon entry: start() copies the great monster's row and splits its card list into
 * three ids, update() keeps the three count labels current, and a click on the button runs
 * summon(). Card ids count from 1, while the monster rows and the card counts are addressed from
 * 0, so lookups subtract one. start() must come before the rest, since the ids are 0 until then.
 */
#include "monsters/SummonOffer.h"

#include <cassert>
#include <charconv>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "monsters/Battlefield.h"
#include "monsters/MonsterCards.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"

namespace {

constexpr Color kShort{255, 110, 110, 255};
constexpr Color kEnough{120, 230, 130, 255};

// Splits a comma-separated list: "3,7,12" gives 3, 7 and 12. A part that does not start with a
// number gives 0, as does an empty text or the empty part after a trailing comma.
std::vector<std::int32_t> idsOf(std::string_view text) {
    std::vector<std::int32_t> ids;
    std::size_t from = 0;
    while (from <= text.size()) {
        // With no comma left, find() returns npos and min() cuts it to the text's end; from then
        // becomes size + 1, which ends the loop.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        std::int32_t id = 0;
        std::from_chars(text.data() + from, text.data() + comma, id);
        ids.push_back(id);
        from = comma + 1;
    }
    return ids;
}

}  // namespace

SummonOffer::SummonOffer(MonsterCards& cards, std::int32_t monsterIndex, const Pieces& pieces)
    : cards_(cards), monsterIndex_(monsterIndex), pieces_(pieces) {}

std::int32_t SummonOffer::cardsNeeded() {
    return tunedInt("summon.cards_needed");
}

std::string SummonOffer::monsterName() const {
    return pieces_.name.text();
}

void SummonOffer::setMonsterName(std::string_view value) {
    pieces_.name.setText(std::string(value));
}

void SummonOffer::start() {
    const auto& rows = GameTables::instance().greatMonsters.rows;
    assert(monsterIndex_ >= 1 && monsterIndex_ <= static_cast<std::int32_t>(rows.size()) &&
           "warcraftIndex is a great monster's id, 1 to 8");
    monsterRow = rows[static_cast<std::size_t>(monsterIndex_ - 1)];
    setMonsterName(monsterRow.name);
    const std::vector<std::int32_t> ids = idsOf(monsterRow.cardIds);
    assert(ids.size() == 3 && "a great monster needs three kinds of card");
    id_card_1 = ids[0];
    id_card_2 = ids[1];
    id_card_3 = ids[2];
    // The handler holds this object's address, so the offer must live as long as the button can be
    // clicked.
    pieces_.summon.onClick.add([this] { summon(); });
}

void SummonOffer::update() {
    refreshCard(pieces_.card1, id_card_1);
    refreshCard(pieces_.card2, id_card_2);
    refreshCard(pieces_.card3, id_card_3);
}

std::int32_t SummonOffer::countOf(std::int32_t id) const {
    return cards_.cardOf(id - 1);
}

void SummonOffer::refreshCard(Label& label, std::int32_t id) {
    const std::int32_t count = countOf(id);
    const std::string& name =
        GameTables::instance().monsters.rows.at(static_cast<std::size_t>(id - 1)).species;
    label.setText(gameText("summon.card_count", {{"species", name},
                                                 {"count", std::to_string(count)},
                                                 {"needed", std::to_string(cardsNeeded())}}));
    // The same comparison as in summon(): a count equal to the need already shows green.
    label.setColor(count < cardsNeeded() ? kShort : kEnough);
}

// Cards are taken only after all three refusals have been passed, so a refused summon costs
// nothing.
void SummonOffer::summon() {
    Battlefield* field = cards_.battlefield;
    assert(field != nullptr && "link the card counts to the battlefield");
    if (countOf(id_card_1) < cardsNeeded() || countOf(id_card_2) < cardsNeeded() ||
        countOf(id_card_3) < cardsNeeded()) {
        FloatingMessages::showWarning(gameText("summon.cards_missing"));
        return;
    }
    if (field->fighting()) {
        FloatingMessages::showWarning(gameText("summon.field_taken"));
        return;
    }
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        FloatingMessages::showWarning(gameText("summon.no_clock"));
        return;
    }
    cards_.subCard5(id_card_1 - 1);
    cards_.subCard5(id_card_2 - 1);
    cards_.subCard5(id_card_3 - 1);
    field->callMonster(monsterRow);
    object().setActive(false);
    FloatingMessages::show(gameText("summon.summoned", {{"monster", monsterName()}}));
    onSummoned.raise();
}
