#pragma once

class Object;
class PurchaseService;
class DiamondShop;
class HeroRecord;

// Builds the diamond shop: a hidden modal under `panels` with the exchanges of diamonds for
// energy and money, and the diamond packages sold through the purchase service. The
// shop owns the service's completion hooks: building it replaces their listeners.
class ShopPanel {
public:
    struct Built {
        Object& panel;
        DiamondShop& shop;
    };

    static Built build(Object& panels, HeroRecord& record, PurchaseService* purchases);
};
