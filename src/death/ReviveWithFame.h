/*
 * Sets up ReviveByPaying for the hero's fame, handing it fame's price key, tuned daily price, text
 * names, getter and setter; the methods add no logic and forward to the base.
 */
#pragma once

#include "death/ReviveByPaying.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"

// The way back from death paid in fame.
class ReviveWithFame : public ReviveByPaying {
public:
    ReviveWithFame(Store& store, Revival& revival)
        : ReviveByPaying(
              store, revival,
              {storekeys::kReviveByFamePrice, tunedInt("death.fame_daily_price"),
               "death.fame_short", "death.fame_paid", &HeroRecord::fame, &HeroRecord::setFame}) {}

    std::int32_t withFame() const { return price(); }
    void setFamePrice(std::int32_t value) { setPrice(value); }
    void payFame() { pay(); }
};
