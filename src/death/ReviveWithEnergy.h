/*
 * Charges energy through ReviveByPaying at a daily price of 10: with 25 energy the day's first
 * payEnergy() leaves 15, and the second, at 11, leaves 4.
 */
#pragma once

#include "death/ReviveByPaying.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"

// The way back from death paid in energy.
class ReviveWithEnergy : public ReviveByPaying {
public:
    ReviveWithEnergy(Store& store, Revival& revival)
        : ReviveByPaying(store, revival,
                         {storekeys::kReviveByEnergyPrice, 10, "精力不够", "复活消耗精力{0}点",
                          &HeroRecord::energy, &HeroRecord::setEnergy}) {}

    std::int32_t energyPrice() const { return price(); }
    void setEnergyPrice(std::int32_t value) { setPrice(value); }
    void payEnergy() { pay(); }
};
