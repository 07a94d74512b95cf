#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"
#include "tables/GreatMonsterTable.h"

class Button;
class Label;
class MonsterCards;

// One great monster on the summon panel: the three cards it needs with their counts, and
// the summon that spends five of each.
class SummonOffer : public Component {
public:
    // Cards of each of its three species a summon takes.
    static std::int32_t cardsNeeded();

    struct Pieces {
        Label& name;
        Button& summon;
        // The three cards it needs, in the order of its row.
        Label& card1;
        Label& card2;
        Label& card3;
    };

    // `monsterIndex` is the great monster's id, 1 to 8.
    SummonOffer(MonsterCards& cards, std::int32_t monsterIndex, const Pieces& pieces);

    GreatMonsterRow monsterRow;
    std::int32_t id_card_1 = 0;
    std::int32_t id_card_2 = 0;
    std::int32_t id_card_3 = 0;
    // Raised after a summon went through, so the screen can make way for the battlefield.
    Hook<> onSummoned;

    std::string monsterName() const;
    void setMonsterName(std::string_view value);

    // The summon's checks in order, each refusal a floating message; then the cards are
    // spent and the monster goes to the battlefield, all in one frame.
    void summon();

protected:
    void start() override;
    void update() override;

private:
    void refreshCard(Label& label, std::int32_t id);
    std::int32_t countOf(std::int32_t id) const;

    MonsterCards& cards_;
    std::int32_t monsterIndex_;
    Pieces pieces_;
};
