#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

class CardShopOffer;
class Button;
class FixedHourTimer;
class Label;
class Rng;
class HeroRecord;

// The card shop panel: its offers, the paid refresh and the countdown to the automatic
// refresh at 8 and at 20 o'clock.
class CardShop : public Component {
public:
    struct Pieces {
        Label& countdown;
        Button& refresh;
        FixedHourTimer& morningRefresh;
        FixedHourTimer& eveningRefresh;
        std::vector<CardShopOffer*> offers;
    };

    CardShop(Rng& rng, HeroRecord& record, Pieces pieces);

    // Every offer gets a monster drawn from 1 to 30 and is for sale again.
    void drawOffers();
    void refresh();

protected:
    void start() override;
    void update() override;

private:
    Rng& rng_;
    HeroRecord& record_;
    Pieces pieces_;
};
