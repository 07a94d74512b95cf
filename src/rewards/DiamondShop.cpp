/*
 * Turns diamonds into energy or money and credits bought diamonds, working directly on heroRecord,
 * which must be set before any call that trades or credits. Each exchange does its checks before
 * it changes anything, so a refusal leaves the record as it was. The two waste questions work out
 * the loss in advance without touching the record, while the buy methods measure it afterwards
 * from what the record really holds.
 */
#include "rewards/DiamondShop.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/SaturatingSum.h"
#include "tables/GameWords.h"

// Integer division drops the remainder: at a rate of 10, 25 energy costs 2 diamonds and 9 costs
// none. The rate must not be 0.
std::int32_t DiamondShop::energyPrice(std::int32_t value) {
    return value / tunedInt("shop.energy_per_diamond");
}

std::int32_t DiamondShop::moneyPrice(std::int32_t value) {
    return value / tunedInt("shop.money_per_diamond");
}

void DiamondShop::buyEnergy(std::int32_t value) {
    const std::int32_t price = energyPrice(value);
    if (heroRecord->diamonds() < price) {
        FloatingMessages::show(gameText("shop.short_of_diamonds"));
        return;
    }
    // The awakening boost raises the cap above 100; full means full at that cap.
    const std::int32_t cap = heroRecord->energyCap();
    const std::int32_t before = heroRecord->energy();
    if (before >= cap) {
        FloatingMessages::show(gameText("shop.energy_full"));
        return;
    }
    heroRecord->setDiamonds(heroRecord->diamonds() - price);
    heroRecord->setEnergy(saturatingSum(before, value));
    // What the record did not take, read back after the change. With 90 energy, a cap of 100 and
    // 20 bought, a record that stops at 100 gained 10, so 10 are reported lost.
    const std::int32_t lost = value - (heroRecord->energy() - before);
    if (lost > 0) {
        FloatingMessages::show(gameText("shop.energy_over_cap", {{"cap", std::to_string(cap)},
                                                                 {"lost", std::to_string(lost)}}));
    }
}

void DiamondShop::buyMoney(std::int32_t value) {
    const std::int32_t price = moneyPrice(value);
    if (heroRecord->diamonds() < price) {
        FloatingMessages::show(gameText("shop.short_of_diamonds"));
        return;
    }
    // There is no refusal for a full purse as there is for energy; the diamonds are paid and the
    // message below tells how much money did not fit.
    const std::int32_t before = heroRecord->money();
    heroRecord->setDiamonds(heroRecord->diamonds() - price);
    heroRecord->setMoney(saturatingSum(before, value));
    const std::int64_t lost = std::int64_t{value} - (heroRecord->money() - before);
    if (lost > 0) {
        FloatingMessages::show(gameText("shop.money_over_cap", {{"lost", std::to_string(lost)}}));
    }
}

std::string DiamondShop::energyWasteQuestion(std::int32_t value) const {
    const std::int32_t before = heroRecord->energy();
    const std::int32_t cap = heroRecord->energyCap();
    // These are the two cases buyEnergy refuses. The empty answer sends the caller straight on to
    // buyEnergy, which shows the reason.
    if (heroRecord->diamonds() < energyPrice(value) || before >= cap) {
        return "";
    }
    // At 90 of 100, buying 20 gains min(110, 100) - 90 = 10, so the question names 10 gained and
    // 10 lost; at 80 all 20 fit and nothing is asked.
    const std::int32_t gained = std::min(saturatingSum(before, value), cap) - before;
    if (gained >= value) {
        return "";
    }
    return gameText("shop.energy_waste_question",
                    {{"gained", std::to_string(gained)}, {"lost", std::to_string(value - gained)}});
}

std::string DiamondShop::moneyWasteQuestion(std::int32_t value) const {
    const std::int32_t before = heroRecord->money();
    if (heroRecord->diamonds() < moneyPrice(value)) {
        return "";
    }
    // Money has no cap here but the one in saturatingSum, so a loss appears only when the sum is
    // cut short.
    const std::int32_t gained = saturatingSum(before, value) - before;
    if (gained >= value) {
        return "";
    }
    return gameText("shop.money_waste_question",
                    {{"gained", std::to_string(gained)}, {"lost", std::to_string(value - gained)}});
}

void DiamondShop::creditDiamondsAndFame(std::int32_t value) {
    // A completion of nothing, or a negative one, would take what the player has.
    if (value <= 0) {
        return;
    }
    // The same number goes to both: a value of 100 adds 100 diamonds and 100 fame, each sum
    // limited on its own.
    heroRecord->setDiamonds(saturatingSum(heroRecord->diamonds(), value));
    heroRecord->setFame(saturatingSum(heroRecord->fame(), value));
    FloatingMessages::show(gameText("shop.credited_with_fame", {{"fame", std::to_string(value)}}));
}

void DiamondShop::creditDiamonds(std::int32_t cost) {
    if (cost <= 0) {
        return;
    }
    heroRecord->setDiamonds(saturatingSum(heroRecord->diamonds(), cost));
    FloatingMessages::show(gameText("shop.credited", {{"diamonds", std::to_string(cost)}}));
}

void DiamondShop::logTestAction(std::int32_t index) {
    Log::write("ontestCB:" + std::to_string(index));
}
