#include "rewards/ShopPanel.h"

#include <cstdint>
#include <memory>
#include <string>

#include "hero/FloatingMessages.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/services/PurchaseService.h"
#include "rewards/DiamondShop.h"
#include "rewards/ExchangeQuestion.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// Below the banner strip, which may show at the top.
constexpr Rect kBox{150, 88, 660, 490};
constexpr float kExchangeWidth = 290;
constexpr float kRowHeight = 44;
// Wide enough for the longest question on one line: about 24 characters of the heading font.
constexpr Rect kQuestionBox{170, 220, 620, 200};

// Every exchange is an exact multiple of its price, so none is free or rounded down.
struct Exchange {
    const char* name;
    const char* caption;
    std::int32_t amount;
    bool energy;
};
constexpr Exchange kExchanges[] = {
    {"shop_energy_20", "精力+20（10钻石）", 20, true},
    {"shop_energy_100", "精力+100（50钻石）", 100, true},
    {"shop_money_10000", "金币+10000（10钻石）", 10000, false},
    {"shop_money_100000", "金币+100000（100钻石）", 100000, false},
};

struct Package {
    const char* productId;
    const char* title;
    const char* price;
    std::int32_t diamonds;
    bool withFame;  // credited through creditDiamondsAndFame: as much fame as diamonds
};
constexpr Package kPackages[] = {
    {"diamonds_60", "60钻石", "¥6", 60, false},
    {"diamonds_300", "300钻石", "¥30", 300, false},
    {"invest_100", "投资礼包：100钻石+100名望", "¥12", 100, true},
};

void credit(DiamondShop& shop, const std::string& productId) {
    for (const Package& package : kPackages) {
        if (productId == package.productId) {
            if (package.withFame) {
                shop.creditDiamondsAndFame(package.diamonds);
            } else {
                shop.creditDiamonds(package.diamonds);
            }
        }
    }
}

// Over the shop, asked before an exchange that would throw away part of what it buys.
ExchangeQuestion& buildQuestion(Object& shopPanel) {
    const UiFactory::ModalPanel confirm =
        UiFactory::makeModalPanel(shopPanel, "shop_confirm", kQuestionBox, "");
    ExchangeQuestion& question = confirm.panel.addComponent<ExchangeQuestion>();
    question.question_txt = &UiFactory::makeLabel(
        confirm.box, "shop_confirm_txt",
        {Theme::kMargin, Theme::kMargin, kQuestionBox.w - 2 * Theme::kMargin, 90}, "",
        UiFactory::style(Theme::kHeadingFont, Theme::kText, TextAlign::Center));
    Button& yes =
        UiFactory::makeButton(confirm.box, "shop_confirm_yes", {100, 130, 180, 48}, "仍要兑换");
    Button& no = UiFactory::makeButton(confirm.box, "shop_confirm_no", {340, 130, 180, 48}, "取消");
    yes.onClick.add([&question] { question.accept(); });
    no.onClick.add([&question] { question.cancel(); });
    return question;
}

}  // namespace

ShopPanel::Built ShopPanel::build(Object& panels, HeroRecord& record, PurchaseService* purchases) {
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(panels, "shop_panel", kBox, "钻石商店");
    Object& box = modal.box;
    DiamondShop& shop = modal.panel.addComponent<DiamondShop>();
    shop.heroRecord = &record;
    shop.purchases = purchases;

    ExchangeQuestion& question = buildQuestion(modal.panel);

    const TextStyle heading = UiFactory::style(Theme::kTextFont, Theme::kDimText);
    UiFactory::makeLabel(box, "shop_exchange_title", {30, 56, 600, 28}, "用钻石兑换", heading);
    for (int i = 0; i < 4; ++i) {
        const Exchange& exchange = kExchanges[i];
        const Rect rect{30 + static_cast<float>(i % 2) * (kExchangeWidth + 20),
                        90 + static_cast<float>(i / 2) * (kRowHeight + 10), kExchangeWidth,
                        kRowHeight};
        Button& button =
            UiFactory::makeButton(box, exchange.name, rect, exchange.caption, Theme::kBodyFont);
        const std::int32_t amount = exchange.amount;
        const bool energy = exchange.energy;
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
            if (waste.empty()) {
                trade();
            } else {
                question.ask(waste, trade);
            }
        });
    }

    UiFactory::makeLabel(box, "shop_packages_title", {30, 206, 600, 28}, "钻石礼包（模拟支付）",
                         heading);
    // The purchase asked for: a completion nobody asked for, or the same one told twice,
    // credits nothing.
    auto awaited = std::make_shared<std::string>();
    float y = 240;
    for (const Package& package : kPackages) {
        const std::string id = package.productId;
        UiFactory::makeLabel(box, "shop_" + id + "_txt", {30, y, 420, kRowHeight},
                             std::string(package.title) + "　" + package.price,
                             UiFactory::style(Theme::kTextFont));
        Button& buy =
            UiFactory::makeButton(box, "shop_buy_" + id, {490, y, 140, kRowHeight}, "购买");
        if (purchases != nullptr) {
            purchases->addProduct({id, package.title, package.price});
            buy.onClick.add([purchases, id, awaited] {
                *awaited = id;
                purchases->purchase(id);
            });
        } else {
            buy.setInteractable(false);
        }
        y += kRowHeight + 8;
    }
    UiFactory::makeCloseButton(box, "shop_close", {240, 430, 180, 48}, modal.panel,
                               Theme::kHeadingFont);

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
            awaited->clear();
            credit(shop, productId);
        });
        purchases->onPurchaseFailed.add(
            [awaited](const std::string& productId, const std::string&) {
                if (productId == *awaited) {
                    awaited->clear();
                }
                FloatingMessages::show("购买未完成");
            });
    }
    return {modal.panel, shop};
}
