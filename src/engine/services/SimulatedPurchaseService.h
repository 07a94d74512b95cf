#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/PurchaseService.h"

class Object;
class Screens;

// A purchase service without money or network: a purchase puts a payment sheet over the
// shown screen, and the player's confirm or cancel ends it in a later update step, on the
// frame thread. Tests and the driver can confirm or cancel the open sheet.
class SimulatedPurchaseService : public PurchaseService {
public:
    static constexpr const char* kSheet = "purchase_sheet";
    static constexpr const char* kConfirm = "purchase_confirm";
    static constexpr const char* kCancel = "purchase_cancel";

    explicit SimulatedPurchaseService(Screens& screens, Vec2 screenSize = {960, 640});
    ~SimulatedPurchaseService() override;

    // The screen's size after the screens are laid out anew.
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    void addProduct(Product product) override;
    void purchase(std::string_view productId) override;

    // What the player's buttons do; false when no sheet is open.
    bool confirm();
    bool cancel();
    bool sheetOpen() const { return sheet_ != nullptr; }

private:
    struct Outcome {
        std::string productId;
        std::optional<std::string> failure;  // none: completed
    };

    const Product* product(std::string_view id) const;
    void finish(std::optional<std::string> failure);
    void pump();

    Screens& screens_;
    Vec2 screenSize_;
    std::vector<Product> products_;
    std::vector<Outcome> outcomes_;
    std::string open_;  // the product of the open sheet
    Object* sheet_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
