/*
 * Hands PayToRetireData what a diamond revival needs: a store key, the number 1, two messages and
 * HeroRecord's diamond getter and setter; its own methods only forward to price(), setPrice() and
 * pay().
 */
#pragma once

#include "death/PayToRetireData.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"

// The way back from death paid in diamonds.
class DiamondToRetireData : public PayToRetireData {
public:
    DiamondToRetireData(Store& store, Revival& revival)
        : PayToRetireData(store, revival,
                          {storekeys::kReviveByDiamondsPrice, 1, "钻石不够", "复活消耗钻石{0}点",
                           &HeroRecord::diamonds, &HeroRecord::setDiamonds}) {}

    std::int32_t diamondToRetire() const { return price(); }
    void setDiamondToRetire(std::int32_t value) { setPrice(value); }
    void btn_diamondToRetire() { pay(); }
};
