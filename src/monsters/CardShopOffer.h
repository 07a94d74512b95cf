#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "tables/MonsterTable.h"

class Button;
class Label;
class Store;
class HeroRecord;
class MonsterCards;

// One offer of the card shop: a card of one monster for a price in diamonds, sold once
// until the next refresh. Its monster and bought mark are kept under the offer's name.
class CardShopOffer : public Component {
public:
    static constexpr std::int32_t kFirstId = 1;
    static constexpr std::int32_t kLastId = 30;

    explicit CardShopOffer(Store& store) : store_(store) {}

    MonsterRow monsterRow;
    Label* cardNameLabel = nullptr;
    Label* cardcostLabel = nullptr;
    Button* buyButton = nullptr;
    std::int32_t defaultIndex = 1;
    Label* boughtLabel = nullptr;
    HeroRecord* heroRecord = nullptr;
    MonsterCards* monsterCards = nullptr;

    std::int32_t cost() const;
    // The offered monster's id, 1 to 30.
    std::int32_t cardIndex() const;
    void setCardIndex(std::int32_t value);
    bool bought() const;
    void setBought(bool value);

    void buy();

protected:
    void start() override;

private:
    std::string cardIndexKey() const;
    std::string boughtKey() const;

    Store& store_;
};
