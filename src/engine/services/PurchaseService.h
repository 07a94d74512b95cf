#pragma once

#include <string>
#include <string_view>

#include "engine/base/Hook.h"

// An in-app purchase service as the game sees it: the game names its products, asks for
// one, and hears on the frame thread whether the purchase went through.
class PurchaseService {
public:
    struct Product {
        std::string id;
        std::string title;  // what the player is told they buy
        std::string price;  // as the store shows it, e.g. "¥6"
    };

    virtual ~PurchaseService() = default;

    virtual void addProduct(Product product) = 0;
    // One purchase at a time; asking again while one is open fails that second one.
    virtual void purchase(std::string_view productId) = 0;

    Hook<std::string> onPurchaseCompleted;            // product id
    Hook<std::string, std::string> onPurchaseFailed;  // product id, why
};
