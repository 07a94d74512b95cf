/*
 * Ties PayToRetireData to the hero's fame through HeroRecord's fame getter and setter, with a
 * store key, the number 1 and two messages; the methods here pass straight on to the base.
 */
#pragma once

#include "death/PayToRetireData.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"

// The way back from death paid in fame.
class PowerToRetireData : public PayToRetireData {
public:
    PowerToRetireData(Store& store, Revival& revival)
        : PayToRetireData(store, revival,
                          {storekeys::kReviveByFamePrice, 1, "声望不够", "复活消耗声望{0}点",
                           &HeroRecord::fame, &HeroRecord::setFame}) {}

    std::int32_t powerToRetire() const { return price(); }
    void setPowerToRetire(std::int32_t value) { setPrice(value); }
    void btn_powerToRetire() { pay(); }
};
