#pragma once

class CardShop;
class Object;
class Rng;
class Store;
class HeroRecord;
class MonsterCards;

// Builds the card shop panel with its six offers, and the two daily refreshes beside it
// (they must tick while the shop is closed).
class CardShopPanel {
public:
    static constexpr const char* kPanelName = "cardshop_panel";

    struct Links {
        Store& store;
        Rng& rng;
        HeroRecord& record;
        MonsterCards& cards;
    };

    static CardShop& build(Object& parent, Object& alwaysShown, const Links& links);
};
