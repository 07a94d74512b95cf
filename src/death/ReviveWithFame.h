/*
 * Charges fame through ReviveByPaying at a daily price of 1; a hero with no fame gets the shortage
 * message instead, and the price stays as it was.
 */
#pragma once

#include "death/ReviveByPaying.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"

// The way back from death paid in fame.
class ReviveWithFame : public ReviveByPaying {
public:
    ReviveWithFame(Store& store, Revival& revival)
        : ReviveByPaying(store, revival,
                         {storekeys::kReviveByFamePrice, 1, "声望不够", "复活消耗声望{0}点",
                          &HeroRecord::fame, &HeroRecord::setFame}) {}

    std::int32_t withFame() const { return price(); }
    void setFamePrice(std::int32_t value) { setPrice(value); }
    void payFame() { pay(); }
};
