/*
 * Fills in the terms for paying in diamonds and leaves the whole payment to ReviveByPaying.
 */
#pragma once

#include "death/ReviveByPaying.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"

// The way back from death paid in diamonds.
class ReviveWithDiamonds : public ReviveByPaying {
public:
    // The daily price is read from the tables once, here, and later days return to that value.
    ReviveWithDiamonds(Store& store, Revival& revival)
        : ReviveByPaying(store, revival,
                         {storekeys::kReviveByDiamondsPrice, tunedInt("death.diamonds_daily_price"),
                          "death.diamonds_short", "death.diamonds_paid", &HeroRecord::diamonds,
                          &HeroRecord::setDiamonds}) {}

    // Gives the price of a revival, not the diamonds the hero has.
    std::int32_t withDiamonds() const { return price(); }
    void setDiamondPrice(std::int32_t value) { setPrice(value); }
    void payDiamonds() { pay(); }
};
