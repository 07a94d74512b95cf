#include "rewards/ShopManage.h"

#include <string>

#include "platform/Log.h"
#include "state/MSGManage.h"
#include "state/UISeter.h"

namespace {
constexpr std::int32_t kFullEnergy = 100;
}  // namespace

void ShopManage::changPlaytimes(std::int32_t value) {
    const std::int32_t price = value / 2;
    if (uiSeter->diamonds() < price) {
        MSGManage::show1("钻石不够");
        return;
    }
    if (uiSeter->playtimes() >= kFullEnergy) {
        MSGManage::show1("精力已满");
        return;
    }
    uiSeter->setDiamonds(uiSeter->diamonds() - price);
    uiSeter->setPlaytimes(uiSeter->playtimes() + value);
}

void ShopManage::changeMoney(std::int32_t value) {
    const std::int32_t price = value / 1000;
    if (uiSeter->diamonds() < price) {
        MSGManage::show1("钻石不够");
        return;
    }
    uiSeter->setDiamonds(uiSeter->diamonds() - price);
    uiSeter->setMoney(uiSeter->money() + value);
}

void ShopManage::invest(std::int32_t value) {
    // A completion of nothing, or a negative one, would take what the player has.
    if (value <= 0) {
        return;
    }
    uiSeter->setDiamonds(uiSeter->diamonds() + value);
    uiSeter->setPower(uiSeter->power() + value);
    MSGManage::show1("充值完成，声望增加" + std::to_string(value));
}

void ShopManage::onProcessPurchase(std::int32_t cost) {
    if (cost <= 0) {
        return;
    }
    uiSeter->setDiamonds(uiSeter->diamonds() + cost);
    MSGManage::show1("钻石+" + std::to_string(cost));
}

void ShopManage::ontestCB(std::int32_t index) {
    Log::write("ontestCB:" + std::to_string(index));
}
