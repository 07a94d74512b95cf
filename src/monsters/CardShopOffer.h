#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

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

    struct Links {
        Store& store;
        HeroRecord& record;
        MonsterCards& cards;
    };
    struct Pieces {
        Label& cardName;
        Label& price;
        Button& buy;
        Label& bought;
    };

    // `defaultIndex` is the monster offered before the first refresh.
    CardShopOffer(const Links& links, std::int32_t defaultIndex, const Pieces& pieces);

    std::int32_t defaultIndex() const { return defaultIndex_; }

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

    Links links_;
    std::int32_t defaultIndex_;
    Pieces pieces_;
};
