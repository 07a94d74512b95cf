#pragma once

#include "death/PayToRetireData.h"
#include "save/StoreKeys.h"
#include "state/UISeter.h"

// The way back from death paid in diamonds.
class DiamondToRetireData : public PayToRetireData {
public:
    DiamondToRetireData(Store& store, Revival& revival)
        : PayToRetireData(store, revival,
                          {storekeys::kReviveByDiamondsPrice, 1, "钻石不够", "复活消耗钻石{0}点",
                           &UISeter::diamonds, &UISeter::setDiamonds}) {}

    std::int32_t diamondToRetire() const { return price(); }
    void setDiamondToRetire(std::int32_t value) { setPrice(value); }
    void btn_diamondToRetire() { pay(); }
};
