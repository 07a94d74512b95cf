/*
 * Sets up PayToRetireData for energy with a store key, the number 10, two messages and the getter
 * and setter of the hero's energy, and adds named forwards to price(), setPrice() and pay().
 */
#pragma once

#include "death/PayToRetireData.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"

// The way back from death paid in energy.
class PlaytimeToRetireData : public PayToRetireData {
public:
    PlaytimeToRetireData(Store& store, Revival& revival)
        : PayToRetireData(store, revival,
                          {storekeys::kReviveByEnergyPrice, 10, "精力不够", "复活消耗精力{0}点",
                           &HeroRecord::energy, &HeroRecord::setEnergy}) {}

    std::int32_t playtimesToRetire() const { return price(); }
    void setPlaytimesToRetire(std::int32_t value) { setPrice(value); }
    void btn_playtimeToRetire() { pay(); }
};
