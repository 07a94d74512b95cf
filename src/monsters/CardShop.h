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
    explicit CardShop(Rng& rng) : rng_(rng) {}

    Label* timeLabel = nullptr;
    Button* refreshButton = nullptr;
    FixedHourTimer* morningRefresh = nullptr;
    FixedHourTimer* eveningRefresh = nullptr;
    std::vector<CardShopOffer*> offers;
    HeroRecord* heroRecord = nullptr;

    // Every offer gets a monster drawn from 1 to 30 and is for sale again.
    void drawOffers();
    void refresh();

protected:
    void start() override;
    void update() override;

private:
    Rng& rng_;
};
