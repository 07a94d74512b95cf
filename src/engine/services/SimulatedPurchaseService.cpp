/*
 * Runs a purchase as a sheet over the current screen that the player confirms or cancels. A call
 * of purchase either records a refusal or opens the sheet; refusal, confirmation, cancelling and a
 * vanished sheet alike end as an entry in outcomes_. In the update step pump turns those entries
 * into the completed and failed events, so a listener is not called from inside purchase. While a
 * purchase is open, sheet_ points at its panel and open_ holds its product id.
 */
#include "engine/services/SimulatedPurchaseService.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/Screens.h"
#include "engine/scene/World.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/ServicePump.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

namespace {

// Cancels the sheet's purchase when the sheet goes without an answer (a screen change).
class SheetWatch : public Component {
public:
    SheetWatch(std::weak_ptr<bool> alive, std::function<void()> gone)
        : alive_(std::move(alive)), gone_(std::move(gone)) {}

protected:
    void onDisable() override {
        if (!alive_.expired()) {
            gone_();
        }
    }

private:
    std::weak_ptr<bool> alive_;
    std::function<void()> gone_;
};

}  // namespace

SimulatedPurchaseService::SimulatedPurchaseService(Screens& screens, Words words, Vec2 screenSize)
    : screens_(screens), words_(std::move(words)), screenSize_(screenSize) {
    std::weak_ptr<bool> alive = alive_;
    screens_.persistent()
        .root()
        .addChild("simulated_purchases")
        .addComponent<ServicePump>([this, alive](double) {
            if (!alive.expired()) {
                pump();
            }
        });
}

SimulatedPurchaseService::~SimulatedPurchaseService() = default;

// A product added again under a known id replaces the earlier one, and pointers returned by
// product are not to be kept across this call.
void SimulatedPurchaseService::addProduct(Product product) {
    std::erase_if(products_, [&product](const Product& known) { return known.id == product.id; });
    products_.push_back(std::move(product));
}

const PurchaseService::Product* SimulatedPurchaseService::product(std::string_view id) const {
    for (const Product& known : products_) {
        if (known.id == id) {
            return &known;
        }
    }
    return nullptr;
}

void SimulatedPurchaseService::purchase(std::string_view productId) {
    const Product* wanted = product(productId);
    World* shown = screens_.current();
    std::optional<std::string> refusal;
    if (wanted == nullptr) {
        refusal = "unknown product";
    } else if (sheet_ != nullptr) {
        refusal = "another purchase is open";
    } else if (shown == nullptr) {
        refusal = "no screen to ask on";
    }
    if (refusal) {
        // The refusal carries the id that was asked for and leaves open_ and sheet_ alone, so a
        // purchase already open goes on.
        outcomes_.push_back({std::string(productId), refusal});
        return;
    }
    open_ = wanted->id;
    const ServiceOverlay sheet = ServiceOverlay::build(shown->root(), kSheet, screenSize_, kConfirm,
                                                       words_.confirm, kCancel, words_.cancel);
    sheet.title.setText(words_.title);
    sheet.text.setText(wanted->title + "\n" + words_.pricePrefix + wanted->price + "\n" +
                       words_.notice);
    std::weak_ptr<bool> alive = alive_;
    sheet.primary.onClick.add([this, alive] {
        if (!alive.expired()) {
            confirm();
        }
    });
    auto cancelSheet = [this, alive] {
        if (!alive.expired()) {
            cancel();
        }
    };
    // ServiceOverlay::build makes a second button only for a name that is not empty, so kCancel
    // has to stay non-empty.
    sheet.secondary->onClick.add(cancelSheet);
    sheet.modal.onEscape.add(cancelSheet);
    sheet.panel.addComponent<SheetWatch>(alive, [this] {
        if (sheet_ != nullptr) {
            finish("the sheet was closed");
        }
    });
    sheet_ = &sheet.panel;
}

bool SimulatedPurchaseService::confirm() {
    if (sheet_ == nullptr) {
        return false;
    }
    finish(std::nullopt);
    return true;
}

bool SimulatedPurchaseService::cancel() {
    if (sheet_ == nullptr) {
        return false;
    }
    finish("cancelled by the player");
    return true;
}

// Needs an open sheet, which every caller checks. sheet_ is cleared before destroy, so the
// SheetWatch that fires as the panel is disabled finds it null and does not record a second
// outcome.
void SimulatedPurchaseService::finish(std::optional<std::string> failure) {
    outcomes_.push_back({std::exchange(open_, ""), std::move(failure)});
    std::exchange(sheet_, nullptr)->destroy();
}

void SimulatedPurchaseService::pump() {
    // Answers given during this step wait for the next one.
    const std::vector<Outcome> due = std::exchange(outcomes_, {});
    for (const Outcome& outcome : due) {
        if (outcome.failure) {
            Log::write("purchases: " + outcome.productId + " failed: " + *outcome.failure);
            onPurchaseFailed.raise(outcome.productId, *outcome.failure);
        } else {
            onPurchaseCompleted.raise(outcome.productId);
        }
    }
}
