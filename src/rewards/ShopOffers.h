#pragma once

#include <cstdint>
#include <span>
#include <string>

// What the diamond shop offers. The amounts and prices are the designer's (balance.tsv);
// the captions are made from them, so a caption always says what its button does. The
// names are the buttons' and the purchase service's product ids, and keep their bytes.
class ShopOffers {
public:
    enum class Goods { Energy, Money };
    struct Exchange {
        const char* name;
        const char* amountName;  // in balance.tsv
        Goods goods;
    };
    struct Package {
        const char* productId;
        const char* diamondsName;  // in balance.tsv
        const char* yuanName;      // in balance.tsv
        bool withFame;  // credited through creditDiamondsAndFame: as much fame as diamonds
    };

    static std::span<const Exchange> exchanges();
    static std::span<const Package> packages();

    static std::int32_t amount(const Exchange& exchange);
    // The diamonds the exchange costs, by the shop's rate for its goods.
    static std::int32_t price(const Exchange& exchange);
    static std::string caption(const Exchange& exchange);

    static std::int32_t diamonds(const Package& package);
    // What the player is told they buy, and its price as the store shows it.
    static std::string title(const Package& package);
    static std::string price(const Package& package);
};
