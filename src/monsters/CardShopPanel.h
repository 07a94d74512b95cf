#pragma once

class BuyarcraftCardData;
class Object;
class Rng;
class Store;
class HeroRecord;
class WarcraftCardData;

// Builds the card shop panel with its six offers, and the two daily refreshes beside it
// (they must tick while the shop is closed).
class CardShopPanel {
public:
    static constexpr const char* kPanelName = "cardshop_panel";

    struct Links {
        Store& store;
        Rng& rng;
        HeroRecord& record;
        WarcraftCardData& cards;
    };

    static BuyarcraftCardData& build(Object& parent, Object& alwaysShown, const Links& links);
};
