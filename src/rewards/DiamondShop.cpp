#include "rewards/DiamondShop.h"

#include <algorithm>
#include <string>

#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/SaturatingSum.h"
#include "engine/base/Log.h"

void DiamondShop::buyEnergy(std::int32_t value) {
    const std::int32_t price = value / 2;
    if (heroRecord->diamonds() < price) {
        FloatingMessages::show("钻石不够");
        return;
    }
    // The awakening boost raises the cap above 100; full means full at that cap.
    const std::int32_t cap = heroRecord->energyCap();
    const std::int32_t before = heroRecord->energy();
    if (before >= cap) {
        FloatingMessages::show("精力已满");
        return;
    }
    heroRecord->setDiamonds(heroRecord->diamonds() - price);
    heroRecord->setEnergy(saturatingSum(before, value));
    const std::int32_t lost = value - (heroRecord->energy() - before);
    if (lost > 0) {
        FloatingMessages::show("精力已达上限" + std::to_string(cap) + "，多出的" +
                               std::to_string(lost) + "点作废");
    }
}

void DiamondShop::buyMoney(std::int32_t value) {
    const std::int32_t price = value / 1000;
    if (heroRecord->diamonds() < price) {
        FloatingMessages::show("钻石不够");
        return;
    }
    const std::int32_t before = heroRecord->money();
    heroRecord->setDiamonds(heroRecord->diamonds() - price);
    heroRecord->setMoney(saturatingSum(before, value));
    const std::int64_t lost = std::int64_t{value} - (heroRecord->money() - before);
    if (lost > 0) {
        FloatingMessages::show("金币已达上限，多出的" + std::to_string(lost) + "金币作废");
    }
}

std::string DiamondShop::energyWasteQuestion(std::int32_t value) const {
    const std::int32_t before = heroRecord->energy();
    const std::int32_t cap = heroRecord->energyCap();
    if (heroRecord->diamonds() < value / 2 || before >= cap) {
        return "";
    }
    const std::int32_t gained = std::min(saturatingSum(before, value), cap) - before;
    if (gained >= value) {
        return "";
    }
    return "只能加" + std::to_string(gained) + "点精力，多出的" + std::to_string(value - gained) +
           "点会作废，仍要兑换？";
}

std::string DiamondShop::moneyWasteQuestion(std::int32_t value) const {
    const std::int32_t before = heroRecord->money();
    if (heroRecord->diamonds() < value / 1000) {
        return "";
    }
    const std::int32_t gained = saturatingSum(before, value) - before;
    if (gained >= value) {
        return "";
    }
    return "只能加" + std::to_string(gained) + "金币，多出的" + std::to_string(value - gained) +
           "金币会作废，仍要兑换？";
}

void DiamondShop::creditDiamondsAndFame(std::int32_t value) {
    // A completion of nothing, or a negative one, would take what the player has.
    if (value <= 0) {
        return;
    }
    heroRecord->setDiamonds(saturatingSum(heroRecord->diamonds(), value));
    heroRecord->setFame(saturatingSum(heroRecord->fame(), value));
    FloatingMessages::show("充值完成，声望增加" + std::to_string(value));
}

void DiamondShop::creditDiamonds(std::int32_t cost) {
    if (cost <= 0) {
        return;
    }
    heroRecord->setDiamonds(saturatingSum(heroRecord->diamonds(), cost));
    FloatingMessages::show("钻石+" + std::to_string(cost));
}

void DiamondShop::logTestAction(std::int32_t index) {
    Log::write("ontestCB:" + std::to_string(index));
}
