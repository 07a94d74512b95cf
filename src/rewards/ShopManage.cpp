/*
 * Sells energy and money for diamonds and books completed purchases, with every balance read from
 * and written to uiSeter, which must be set first. A trade passes its refusals before it changes
 * anything, then charges the full price and compares the stored balance with the old one to tell
 * the player what was lost.
 */
#include "rewards/ShopManage.h"

#include <string>

#include "platform/Log.h"
#include "state/MSGManage.h"
#include "state/SaturatingSum.h"
#include "state/UISeter.h"

void ShopManage::changPlaytimes(std::int32_t value) {
    const std::int32_t price = value / 2;
    if (uiSeter->diamonds() < price) {
        MSGManage::show1("钻石不够");
        return;
    }
    // The awakening boost raises the cap above 100; full means full at that cap.
    const std::int32_t cap = uiSeter->energyCap();
    const std::int32_t before = uiSeter->playtimes();
    // Only a balance below the cap may buy, even if just part of the purchase fits.
    if (before >= cap) {
        MSGManage::show1("精力已满");
        return;
    }
    uiSeter->setDiamonds(uiSeter->diamonds() - price);
    uiSeter->setPlaytimes(saturatingSum(before, value));
    // With 80 before, 50 bought and 100 stored, the gain is 20 and 30 points are reported lost.
    const std::int32_t lost = value - (uiSeter->playtimes() - before);
    if (lost > 0) {
        MSGManage::show1("精力已达上限" + std::to_string(cap) + "，多出的" + std::to_string(lost) +
                         "点作废");
    }
}

void ShopManage::changeMoney(std::int32_t value) {
    // The division drops the remainder: 2500 money costs 2 diamonds.
    const std::int32_t price = value / 1000;
    if (uiSeter->diamonds() < price) {
        MSGManage::show1("钻石不够");
        return;
    }
    // Kept from before the sale, since the loss is worked out from the change in the stored
    // balance.
    const std::int32_t before = uiSeter->money();
    uiSeter->setDiamonds(uiSeter->diamonds() - price);
    uiSeter->setMoney(saturatingSum(before, value));
    const std::int64_t lost = std::int64_t{value} - (uiSeter->money() - before);
    if (lost > 0) {
        MSGManage::show1("金币已达上限，多出的" + std::to_string(lost) + "金币作废");
    }
}

void ShopManage::invest(std::int32_t value) {
    // A completion of nothing, or a negative one, would take what the player has.
    if (value <= 0) {
        return;
    }
    uiSeter->setDiamonds(saturatingSum(uiSeter->diamonds(), value));
    uiSeter->setPower(saturatingSum(uiSeter->power(), value));
    MSGManage::show1("充值完成，声望增加" + std::to_string(value));
}

void ShopManage::onProcessPurchase(std::int32_t cost) {
    if (cost <= 0) {
        return;
    }
    uiSeter->setDiamonds(saturatingSum(uiSeter->diamonds(), cost));
    MSGManage::show1("钻石+" + std::to_string(cost));
}

void ShopManage::ontestCB(std::int32_t index) {
    Log::write("ontestCB:" + std::to_string(index));
}
