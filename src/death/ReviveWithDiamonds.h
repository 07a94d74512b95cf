/*
 * Charges diamonds through ReviveByPaying at a daily price of 1: a hero with 4 who calls
 * payDiamonds() on a new day keeps 3, and the next revival costs 2.
 */
#pragma once

#include "death/ReviveByPaying.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"

// The way back from death paid in diamonds.
class ReviveWithDiamonds : public ReviveByPaying {
public:
    ReviveWithDiamonds(Store& store, Revival& revival)
        : ReviveByPaying(store, revival,
                         {storekeys::kReviveByDiamondsPrice, 1, "钻石不够", "复活消耗钻石{0}点",
                          &HeroRecord::diamonds, &HeroRecord::setDiamonds}) {}

    std::int32_t withDiamonds() const { return price(); }
    void setDiamondPrice(std::int32_t value) { setPrice(value); }
    void payDiamonds() { pay(); }
};
