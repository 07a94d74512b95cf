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

    std::int32_t monsterIndex = 1;
    GreatMonsterRow monsterRow;
    Label* monsterNameTitleLabel = nullptr;
    Label* card1Label = nullptr;
    Label* card2Label = nullptr;
    Label* card3Label = nullptr;
    std::int32_t id_card_1 = 0;
    std::int32_t id_card_2 = 0;
    std::int32_t id_card_3 = 0;
    Button* btn = nullptr;
    MonsterCards* monsterCards = nullptr;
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
    bool linkMonsterCards();
    void refreshCard(Label& label, std::int32_t id);
    std::int32_t countOf(std::int32_t id) const;
};
