/*
 * Builds the shop's panel and connects its buttons to the trading logic and the purchase service.
 * An exchange button first asks DiamondShop whether part of the goods would be lost, then trades
 * at once or hands the trade to the question panel. A package button notes the id it asks for and
 * starts the purchase; diamonds are credited later, when the service reports that same id as
 * completed. The widgets' handlers keep references to the shop and question components, so those
 * must live as long as the buttons do.
 */
#include "rewards/ShopPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/services/PurchaseService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "rewards/DiamondShop.h"
#include "rewards/ExchangeQuestion.h"
#include "rewards/ShopOffers.h"
#include "tables/GameWords.h"
#include "ui/LayoutGrid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// Finds the package by its id and credits the amount from the tables, so the service's report
// supplies only the id. An id that matches no package credits nothing.
void credit(DiamondShop& shop, const std::string& productId) {
    for (const ShopOffers::Package& package : ShopOffers::packages()) {
        if (productId == package.productId) {
            if (package.withFame) {
                shop.creditDiamondsAndFame(ShopOffers::diamonds(package));
            } else {
                shop.creditDiamonds(ShopOffers::diamonds(package));
            }
        }
    }
}

// Over the shop, asked before an exchange that would throw away part of what it buys.
ExchangeQuestion& buildQuestion(Object& shopPanel) {
    // Made as a child of the shop's panel, with an empty title because the question's text is
    // filled in on each ask.
    const UiFactory::ModalPanel confirm = UiFactory::makeModalPanel(
        shopPanel, "shop_confirm", ScreenLayout::place("shop_confirm_box"), "");
    const auto inBox = [&confirm](std::string_view name) {
        return ScreenLayout::place(name, confirm.box.size());
    };
    ExchangeQuestion& question = confirm.panel.addComponent<ExchangeQuestion>();
    question.questionLabel = &UiFactory::makeLabel(
        confirm.box, "shop_confirm_txt", inBox("shop_confirm_txt"), "",
        UiFactory::style(Theme::kHeadingFont, Theme::kText, TextAlign::Center));
    Button& yes = UiFactory::makeButton(confirm.box, "shop_confirm_yes", inBox("shop_confirm_yes"),
                                        gameText("shop.confirm_waste"));
    Button& no = UiFactory::makeButton(confirm.box, "shop_confirm_no", inBox("shop_confirm_no"),
                                       gameText("shop.cancel"));
    // Both handlers capture the component by reference; it belongs to the confirm panel, which
    // also holds the buttons.
    yes.onClick.add([&question] { question.accept(); });
    no.onClick.add([&question] { question.cancel(); });
    return question;
}

}  // namespace

// Without a purchase service the shop is still built in full and exchanges work, but the packages'
// buy buttons are switched off.
ShopPanel::Built ShopPanel::build(Object& panels, HeroRecord& record, PurchaseService* purchases) {
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, "shop_panel", ScreenLayout::place("shop_panel_box"), gameText("shop.title"));
    Object& box = modal.box;
    const auto inBox = [&box](std::string_view name) {
        return ScreenLayout::place(name, box.size());
    };
    DiamondShop& shop = modal.panel.addComponent<DiamondShop>();
    shop.heroRecord = &record;
    shop.purchases = purchases;

    ExchangeQuestion& question = buildQuestion(modal.panel);

    const TextStyle heading = UiFactory::style(Theme::kTextFont, Theme::kDimText);
    UiFactory::makeLabel(box, "shop_exchange_title", inBox("shop_exchange_title"),
                         gameText("shop.exchange_title"), heading);
    const auto exchanges = ShopOffers::exchanges();
    // The first exchange's name locates the grid's first cell and the others follow from it, so
    // the list must not be empty.
    const Grid exchangeGrid =
        LayoutGrid::place(exchanges.front().name, "shop_exchange_gap", box.size());
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        const ShopOffers::Exchange& exchange = exchanges[i];
        Button& button =
            UiFactory::makeButton(box, exchange.name, exchangeGrid.cell(static_cast<int>(i)),
                                  ShopOffers::caption(exchange), Theme::kBodyFont);
        // Read once while building, close to the caption made from the same entry, and captured by
        // value, since the handler runs long after this loop has ended.
        const std::int32_t amount = ShopOffers::amount(exchange);
        const bool energy = exchange.goods == ShopOffers::Goods::Energy;
        // The check for waste is made on each click, because it depends on the energy, money and
        // diamonds the hero has at that moment.
        button.onClick.add([&shop, &question, amount, energy] {
            auto trade = [&shop, amount, energy] {
                if (energy) {
                    shop.buyEnergy(amount);
                } else {
                    shop.buyMoney(amount);
                }
            };
            const std::string waste =
                energy ? shop.energyWasteQuestion(amount) : shop.moneyWasteQuestion(amount);
            // Empty means that nothing is lost or that the exchange will be refused; in the second
            // case the trade still runs, so that the shop shows its message. With 90 energy of 100
            // and enough diamonds, buying 20 takes the other branch and asks first.
            if (waste.empty()) {
                trade();
            } else {
                question.ask(waste, trade);
            }
        });
    }

    UiFactory::makeLabel(box, "shop_packages_title", inBox("shop_packages_title"),
                         gameText("shop.packages_title"), heading);
    // The purchase asked for: a completion nobody asked for, or the same one told twice,
    // credits nothing.
    auto awaited = std::make_shared<std::string>();
    // A package's caption and its buy button share a row.
    const std::string firstId = ShopOffers::packages().front().productId;
    // Both grids start from the first package's entries in the layout, such as
    // shop_diamonds_60_txt and shop_buy_diamonds_60, and use the same gap, which keeps captions
    // and buttons level.
    const Grid captions =
        LayoutGrid::place("shop_" + firstId + "_txt", "shop_package_gap", box.size());
    const Grid buyButtons =
        LayoutGrid::place("shop_buy_" + firstId, "shop_package_gap", box.size());
    int row = 0;
    for (const ShopOffers::Package& package : ShopOffers::packages()) {
        const std::string id = package.productId;
        const std::string title = ShopOffers::title(package);
        const std::string price = ShopOffers::price(package);
        UiFactory::makeLabel(box, "shop_" + id + "_txt", captions.at(0, row),
                             gameText("shop.package_caption", {{"title", title}, {"price", price}}),
                             UiFactory::style(Theme::kTextFont));
        Button& buy = UiFactory::makeButton(box, "shop_buy_" + id, buyButtons.at(0, row),
                                            gameText("shop.buy"));
        if (purchases != nullptr) {
            // The service is given the same title and price the caption shows, under the id it
            // will report back.
            purchases->addProduct({id, title, price});
            // The id is noted before the purchase starts, so a completion raised from inside
            // purchase already finds it. The shared pointer is copied into each handler, which
            // keeps the noted id alive after build returns.
            buy.onClick.add([purchases, id, awaited] {
                *awaited = id;
                purchases->purchase(id);
            });
        } else {
            buy.setInteractable(false);
        }
        ++row;
    }
    UiFactory::makeCloseButton(box, "shop_close", inBox("shop_close"), modal.panel,
                               Theme::kHeadingFont);

    // The handlers cleared here may hold a reference to an earlier screen's DiamondShop and must
    // not be called once that shop is gone.
    if (purchases != nullptr) {
        // One shop per game screen: a new screen's shop takes over from the old one.
        purchases->onPurchaseCompleted.clear();
        purchases->onPurchaseFailed.clear();
        purchases->onPurchaseCompleted.add([&shop, awaited](const std::string& productId) {
            if (productId != *awaited) {
                Log::write("ShopPanel: a purchase of " + productId +
                           " nobody waits for is ignored");
                return;
            }
            // Cleared before crediting: if diamonds_60 is reported twice after one click, the
            // second report no longer matches and is only logged.
            awaited->clear();
            credit(shop, productId);
        });
        purchases->onPurchaseFailed.add(
            [awaited](const std::string& productId, const std::string&) {
                // A failure of some other product leaves the awaited one standing, though the
                // player is told of the failure in both cases.
                if (productId == *awaited) {
                    awaited->clear();
                }
                FloatingMessages::show(gameText("shop.purchase_failed"));
            });
    }
    return {modal.panel, shop};
}
