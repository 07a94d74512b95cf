/*
 * Lists the shop's exchanges and packages in two fixed tables and derives amounts, prices and
 * texts from them. The tables hold only names; the numbers are looked up through tunedInt on each
 * call, so nothing is cached here. Exchange prices come from DiamondShop's own price methods,
 * which keeps the caption equal to what the purchase will charge.
 */
#include "rewards/ShopOffers.h"

#include "rewards/DiamondShop.h"
#include "tables/GameWords.h"

namespace {

// The order is the order of the buttons, and the first entry's name also finds the place of the
// whole grid in the layout.
constexpr ShopOffers::Exchange kExchanges[] = {
    {"shop_energy_20", "shop.energy_small", ShopOffers::Goods::Energy},
    {"shop_energy_100", "shop.energy_large", ShopOffers::Goods::Energy},
    {"shop_money_10000", "shop.money_small", ShopOffers::Goods::Money},
    {"shop_money_100000", "shop.money_large", ShopOffers::Goods::Money},
};

// The order gives the rows in the shop, and the first id finds where they begin. The last field
// decides both the title and the way a completed purchase is credited.
constexpr ShopOffers::Package kPackages[] = {
    {"diamonds_60", "shop.package_small_diamonds", "shop.package_small_yuan", false},
    {"diamonds_300", "shop.package_large_diamonds", "shop.package_large_yuan", false},
    {"invest_100", "shop.invest_package_diamonds", "shop.invest_package_yuan", true},
};

}  // namespace

std::span<const ShopOffers::Exchange> ShopOffers::exchanges() {
    return kExchanges;
}

std::span<const ShopOffers::Package> ShopOffers::packages() {
    return kPackages;
}

std::int32_t ShopOffers::amount(const Exchange& exchange) {
    return tunedInt(exchange.amountName);
}

std::int32_t ShopOffers::price(const Exchange& exchange) {
    const std::int32_t value = amount(exchange);
    return exchange.goods == Goods::Energy ? DiamondShop::energyPrice(value)
                                           : DiamondShop::moneyPrice(value);
}

std::string ShopOffers::caption(const Exchange& exchange) {
    const std::string& goods =
        gameText(exchange.goods == Goods::Energy ? "shop.energy" : "shop.money");
    // Amount and price are worked out from the same table entry, so the two numbers in the text
    // belong together.
    return gameText("shop.exchange_caption", {{"goods", goods},
                                              {"amount", std::to_string(amount(exchange))},
                                              {"price", std::to_string(price(exchange))}});
}

std::int32_t ShopOffers::diamonds(const Package& package) {
    return tunedInt(package.diamondsName);
}

std::string ShopOffers::title(const Package& package) {
    const std::string count = std::to_string(diamonds(package));
    // One count fills both places because a package with fame credits as much fame as diamonds.
    if (package.withFame) {
        return gameText("shop.invest_package_title", {{"diamonds", count}, {"fame", count}});
    }
    return gameText("shop.package_title", {{"diamonds", count}});
}

// Unlike the overload for exchanges, this is a text in yuan and not a number of diamonds.
std::string ShopOffers::price(const Package& package) {
    return gameText("shop.package_price", {{"yuan", std::to_string(tunedInt(package.yuanName))}});
}
