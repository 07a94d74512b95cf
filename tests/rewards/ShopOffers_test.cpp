/*
 * Holds the shop to its own captions: each test parses the numbers out of the text on screen,
 * presses the button and compares them with what the hero record gained or lost. ShopOn starts a
 * game with the shop panel open on a given balance, and the tests repeat their work for each entry
 * of kBalances. Exchanges settle at the press, while packages go through the simulated payment
 * sheet and must be confirmed before the record is compared.
 */
#include "rewards/ShopOffers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "engine/scene/Object.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "rewards/ShopPanel.h"
#include "shell/ServiceWords.h"
#include "support/RebalancedTables.h"
#include "support/TestGame.h"
#include "tables/GameWords.h"

namespace {

// The number a caption puts before `word` ("10钻石" states 10 diamonds), or after `word`
// ("精力+20" states 20 energy).
std::optional<int> statedBefore(const std::string& caption, const std::string& word) {
    std::smatch match;
    // The digits must touch the word, and the leftmost match wins, so "120钻石" gives 120 and not
    // 20. The word goes into the pattern as it is, so it must hold no regex characters.
    if (!std::regex_search(caption, match, std::regex("([0-9]+)" + word))) {
        return std::nullopt;
    }
    return std::stoi(match[1]);
}

std::optional<int> statedAfter(const std::string& caption, const std::string& word) {
    std::smatch match;
    // The plus is escaped because a bare one would repeat the end of the word instead of matching
    // the sign.
    if (!std::regex_search(caption, match, std::regex(word + "\\+([0-9]+)"))) {
        return std::nullopt;
    }
    return std::stoi(match[1]);
}

// Walks the tree depth first, a label before its children, whether or not an object is active.
// Each text ends in a newline, so searching for a title plus "\n" finds it only at the end of a
// line.
std::string textsUnder(const Object& object) {
    std::string texts;
    if (const Label* label = object.getComponent<Label>()) {
        texts += label->text() + "\n";
    }
    for (const auto& child : object.children()) {
        texts += textsUnder(*child);
    }
    return texts;
}

using Changes = std::initializer_list<std::pair<std::string, std::string>>;

// The shop's numbers as balance.tsv holds them today, and as a designer might change them:
// the captions follow the numbers either way.
const Changes kBalances[] = {
    {},
    {{"shop.energy_per_diamond", "3"},
     {"shop.energy_small", "30"},
     {"shop.energy_large", "90"},
     {"shop.money_per_diamond", "500"},
     {"shop.money_small", "5000"},
     {"shop.money_large", "25000"},
     {"shop.package_small_diamonds", "70"},
     {"shop.package_small_yuan", "7"},
     {"shop.package_large_diamonds", "320"},
     {"shop.invest_package_diamonds", "150"},
     {"shop.invest_package_yuan", "18"}},
};

// The shop built on tables with `changes` to their balance.
class ShopOn {
public:
    explicit ShopOn(Changes changes) : tables_(changes) {
        // The initialiser list has already put the changed tables in force, so the game, the
        // record and the panel are all built on them.
        game_ = std::make_unique<TestGame>();
        record = &game_->startRecord();
        purchases = std::make_unique<SimulatedPurchaseService>(game_->harness().screens(),
                                                               ServiceWords::purchases());
        Object& root = game_->harness().root();
        FloatingMessages::configure(FloatingMessages::standardPrefab(),
                                    &root.addChild("msg_parent"));
        ShopPanel::build(root.addChild("panels"), *record, purchases.get());
        root.find("shop_panel")->setActive(true);
        game_->harness().frame();
    }
    // The service was made on the game's screens, so it goes first; by declaration order the game
    // would be destroyed before it. The tables go last, after this body.
    ~ShopOn() {
        purchases.reset();
        game_.reset();
    }

    Object& find(const std::string& name) { return *game_->harness().root().find(name); }
    void frame() { game_->harness().frame(); }

    HeroRecord* record = nullptr;
    std::unique_ptr<SimulatedPurchaseService> purchases;

private:
    RebalancedTables tables_;
    std::unique_ptr<TestGame> game_;
};

TEST(ShopOffers, EveryExchangeGivesAndChargesWhatItsCaptionStates) {
    for (const Changes& changes : kBalances) {
        ShopOn shop(changes);
        for (const ShopOffers::Exchange& exchange : ShopOffers::exchanges()) {
            const bool energy = exchange.goods == ShopOffers::Goods::Energy;
            // One record serves all the exchanges, so each starts from the same stock, with no
            // energy or money: what is there afterwards is the gain.
            shop.record->setDiamonds(100000);
            shop.record->setEnergy(0);
            shop.record->setMoney(0);
            Button& button = *shop.find(exchange.name).getComponent<Button>();
            const std::string caption = button.label()->text();
            const std::optional<int> price = statedBefore(caption, "钻石");
            const std::optional<int> amount = statedAfter(caption, energy ? "精力" : "金币");
            ASSERT_TRUE(price && amount)
                << exchange.name << " states no price or amount: " << caption;
            ASSERT_TRUE(button.press()) << exchange.name;
            EXPECT_FALSE(shop.find("shop_confirm").active()) << exchange.name << " wastes nothing";
            const int gained = energy ? shop.record->energy() : shop.record->money();
            EXPECT_EQ(gained, *amount) << caption;
            EXPECT_EQ(100000 - shop.record->diamonds(), *price) << caption;
            // None is free or rounded down: the amount is whole diamonds at the shop's rate.
            const int rate =
                tunedInt(energy ? "shop.energy_per_diamond" : "shop.money_per_diamond");
            EXPECT_GT(*price, 0) << caption;
            // With 3 energy to a diamond and an amount of 30, only a price of 10 passes. An amount
            // of 31 would fail at any price: 10 * 3 is 30 and 11 * 3 is 33.
            EXPECT_EQ(*price * rate, *amount) << caption;
        }
    }
}

// What the package's line states is what the payment sheet asks for and what is credited.
TEST(ShopOffers, EveryPackageCreditsWhatItsCaptionStates) {
    for (const Changes& changes : kBalances) {
        ShopOn shop(changes);
        for (const ShopOffers::Package& package : ShopOffers::packages()) {
            const std::string id = package.productId;
            const std::string caption =
                shop.find("shop_" + id + "_txt").getComponent<Label>()->text();
            const std::optional<int> diamonds = statedBefore(caption, "钻石");
            // Fame is optional in a caption: where none is stated, 0 is expected, and the purchase
            // must leave the hero's fame alone.
            const int fame = statedBefore(caption, "名望").value_or(0);
            std::smatch price;
            ASSERT_TRUE(diamonds) << caption;
            ASSERT_TRUE(std::regex_search(caption, price, std::regex("¥[0-9]+$"))) << caption;
            // The record keeps what earlier packages paid in, so the credit is measured as a
            // difference.
            const int diamondsBefore = shop.record->diamonds();
            const int fameBefore = shop.record->fame();
            ASSERT_TRUE(shop.find("shop_buy_" + id).getComponent<Button>()->press());
            const std::string sheet = textsUnder(shop.find(SimulatedPurchaseService::kSheet));
            // The line is the title, a wide space and the price.
            const std::string title = caption.substr(0, price.position(0));
            EXPECT_NE(sheet.find(title.substr(0, title.rfind("　")) + "\n"), std::string::npos)
                << sheet;
            EXPECT_NE(sheet.find("价格：" + price.str(0)), std::string::npos) << sheet;
            ASSERT_TRUE(shop.purchases->confirm());
            shop.frame();
            EXPECT_EQ(shop.record->diamonds() - diamondsBefore, *diamonds) << caption;
            EXPECT_EQ(shop.record->fame() - fameBefore, fame) << caption;
        }
    }
}

}  // namespace
