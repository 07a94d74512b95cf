#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class PurchaseService;
class HeroRecord;

// The diamond shop's logic: diamonds for energy or money, and the credit of purchases.
// It keeps nothing of its own; every amount lives in the hero's record.
class DiamondShop : public Component {
public:
    HeroRecord* heroRecord = nullptr;
    PurchaseService* purchases = nullptr;
    std::function<void(std::int32_t)> onTestAction;

    // The diamonds value energy or value money costs, at the rates of balance.tsv, rounded
    // down.
    static std::int32_t energyPrice(std::int32_t value);
    static std::int32_t moneyPrice(std::int32_t value);
    // energyPrice(value) diamonds for value energy.
    void buyEnergy(std::int32_t value);
    // moneyPrice(value) diamonds for value money.
    void buyMoney(std::int32_t value);
    // What to ask before an exchange that would lose part of what it buys, with the
    // numbers; empty when all of it counts or when the exchange is refused anyway.
    std::string energyWasteQuestion(std::int32_t value) const;
    std::string moneyWasteQuestion(std::int32_t value) const;
    // A completed purchase of diamonds that come with as much fame; nothing for 0 or less.
    void creditDiamondsAndFame(std::int32_t value);
    // A completed purchase of diamonds; nothing for an amount of 0 or less.
    void creditDiamonds(std::int32_t cost);
    void logTestAction(std::int32_t index);
};
