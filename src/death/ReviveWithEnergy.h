/*
 * Points the shared paying code of ReviveByPaying at the hero's energy: the constructor supplies
 * the price's store key, the tuned daily price, two text names and the energy getter and setter,
 * and the methods just forward.
 */
#pragma once

#include "death/ReviveByPaying.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"

// The way back from death paid in energy.
class ReviveWithEnergy : public ReviveByPaying {
public:
    ReviveWithEnergy(Store& store, Revival& revival)
        : ReviveByPaying(store, revival,
                         {storekeys::kReviveByEnergyPrice, tunedInt("death.energy_daily_price"),
                          "death.energy_short", "death.energy_paid", &HeroRecord::energy,
                          &HeroRecord::setEnergy}) {}

    std::int32_t energyPrice() const { return price(); }
    void setEnergyPrice(std::int32_t value) { setPrice(value); }
    void payEnergy() { pay(); }
};
