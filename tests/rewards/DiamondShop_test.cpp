/*
 * Checks the exchange of diamonds for energy or money, and the crediting of purchases, at two
 * levels. ShopTest calls DiamondShop directly: given sets the stocks, a call changes them, and the
 * test reads back the record and the floating messages. ShopPanelTest builds the panel on a
 * simulated purchase service and presses its buttons by name, which adds the question before a
 * wasteful exchange and the matching of completions to requests. Energy costs half its amount in
 * diamonds and money a thousandth, both rounded down; energy stops at its cap, the other stocks at
 * the largest int.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "rewards/DiamondShop.h"
#include "rewards/ShopPanel.h"
#include "shell/ServiceWords.h"
#include "support/FixedBoost.h"
#include "support/TestGame.h"

namespace {

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        record = &game.startRecord();
        Object& messages = game.harness().root().addChild("msg_parent");
        FloatingMessages::configure(FloatingMessages::standardPrefab(), &messages);
        shop = &game.harness().root().addChild("shop").addComponent<DiamondShop>();
        shop->heroRecord = record;
    }
    // The sink belongs to Log and not to the fixture, so it would outlast the test whose variables
    // it writes to.
    void TearDown() override { Log::setSink({}); }

    // Leaving money out sets it to zero, so every call also clears what an earlier case bought.
    void given(int diamonds, int energy, int money = 0) {
        record->setDiamonds(diamonds);
        record->setEnergy(energy);
        record->setMoney(money);
    }
    std::optional<std::string> lastMessage() {
        const Object* place = game.harness().root().find("msg_parent");
        if (place->children().empty()) {
            return std::nullopt;
        }
        // The newest message is the last child. It may come from an earlier case, so a test that
        // expects silence must compare counts as well.
        return place->children().back()->getComponent<FloatingMessages>()->text->text();
    }

    std::size_t messageCount() {
        return game.harness().root().find("msg_parent")->children().size();
    }

    TestGame game;
    HeroRecord* record = nullptr;
    DiamondShop* shop = nullptr;
};

TEST_F(ShopTest, EnergyForHalfItsAmountInDiamonds) {
    struct Case {
        int diamonds, energy, value;
        int diamondsAfter, energyAfter;
        std::optional<std::string> message;
    };
    // An amount of 3 costs 3 / 2 = 1 diamond and an amount of 1 costs none. A refused exchange
    // leaves both stocks as they were.
    const Case cases[] = {
        {50, 20, 100, 0, 100, std::nullopt},  // 120 is cut to the cap of 100
        {49, 20, 100, 49, 20, "钻石不够"},   {500, 100, 100, 500, 100, "精力已满"},
        {10, 100, 100, 10, 100, "钻石不够"},  // the diamonds are checked first
        {5, 20, 3, 4, 23, std::nullopt},     {5, 20, 1, 5, 21, std::nullopt},
    };
    for (const Case& c : cases) {
        given(c.diamonds, c.energy);
        shop->buyEnergy(c.value);
        game.harness().frame();
        EXPECT_EQ(record->diamonds(), c.diamondsAfter) << c.diamonds << "/" << c.value;
        EXPECT_EQ(record->energy(), c.energyAfter) << c.diamonds << "/" << c.value;
        // Cases without a message leave this unchecked; they do not claim that none was shown.
        if (c.message) {
            EXPECT_EQ(lastMessage(), c.message);
        }
    }
}

TEST_F(ShopTest, FullEnergyMeansTheRaisedCapAndWhatPassesItIsNamed) {
    // The energy boost at effect 2 and level 10 raises the cap to 120.
    const FixedBoost boost(2.0f, 10);
    record->linkEnergyBoost(&boost);
    ASSERT_EQ(record->energyCap(), 120);
    struct Case {
        int energy, value;
        int diamondsAfter, energyAfter;
        std::optional<std::string> message;
    };
    // Each case starts with 50 diamonds. From 119, 20 more would make 139, so 19 are lost, yet the
    // full price of 10 is paid. From 50, 100 more would make 150: 30 are lost and all 50 diamonds
    // go.
    const Case cases[] = {
        {100, 20, 40, 120, std::nullopt},  // 100 is not full under a cap of 120
        {119, 20, 40, 120, "精力已达上限120，多出的19点作废"},
        {120, 20, 50, 120, "精力已满"},
        {50, 100, 0, 120, "精力已达上限120，多出的30点作废"},
    };
    for (const Case& c : cases) {
        given(50, c.energy);
        // Messages of earlier cases may still be on show, so only a higher count proves that this
        // case added one.
        const std::size_t shownBefore = messageCount();
        shop->buyEnergy(c.value);
        game.harness().frame();
        const std::optional<std::string> message =
            messageCount() > shownBefore ? lastMessage() : std::nullopt;
        EXPECT_EQ(record->diamonds(), c.diamondsAfter) << c.energy << "+" << c.value;
        EXPECT_EQ(record->energy(), c.energyAfter) << c.energy << "+" << c.value;
        EXPECT_EQ(message, c.message) << c.energy << "+" << c.value;
    }
    // The record lives on in the fixture while boost is a local, so the pointer is cleared before
    // boost goes.
    record->linkEnergyBoost(nullptr);
}

TEST_F(ShopTest, MoneyBoughtOnAFullPurseStopsAtTheTopAndSaysWhatWasLost) {
    // There is room for 47 up to 2147483647, so 100000 - 47 = 99953 are lost. The price stays the
    // full 100 diamonds.
    given(100, 50, 2147483600);
    shop->buyMoney(100000);
    game.harness().frame();
    EXPECT_EQ(record->money(), 2147483647);
    EXPECT_EQ(record->diamonds(), 0);
    EXPECT_EQ(lastMessage(), "金币已达上限，多出的99953金币作废");
}

// The question names what counts and what would be lost; nothing is asked when all of it
// counts, nor before an exchange that is refused anyway (its refusal says why).
TEST_F(ShopTest, AWastefulExchangeIsAskedAboutWithItsNumbers) {
    struct Case {
        int diamonds, energy, money, value;
        bool energyBought;
        std::string question;
    };
    // At 68 energy there is room for 100 - 68 = 32 of the 100, so 68 are lost. At 2147480000 money
    // there is room for 3647 of the 10000, so 6353 are lost, while 2147473647 plus 10000 lands
    // exactly on the top and asks nothing. The cases with 9 diamonds fall one short of a price of
    // 10.
    const Case cases[] = {
        {50, 68, 0, 100, true, "只能加32点精力，多出的68点会作废，仍要兑换？"},
        {10, 99, 0, 20, true, "只能加1点精力，多出的19点会作废，仍要兑换？"},
        {10, 80, 0, 20, true, ""},   // exactly to the cap
        {10, 100, 0, 20, true, ""},  // full: 精力已满 says it
        {9, 90, 0, 20, true, ""},    // too few diamonds: 钻石不够 says it
        {10, 0, 2147480000, 10000, false, "只能加3647金币，多出的6353金币会作废，仍要兑换？"},
        {10, 0, 2147473647, 10000, false, ""},
        {9, 0, 2147480000, 10000, false, ""},
    };
    for (const Case& c : cases) {
        given(c.diamonds, c.energy, c.money);
        const std::string question =
            c.energyBought ? shop->energyWasteQuestion(c.value) : shop->moneyWasteQuestion(c.value);
        EXPECT_EQ(question, c.question) << c.diamonds << "/" << c.energy << "/" << c.money;
        EXPECT_EQ(record->diamonds(), c.diamonds) << "asking takes nothing";
    }
}

TEST_F(ShopTest, PurchasesOnAFullStockStopAtTheTop) {
    // Adding 60 would pass the largest int by 13 and adding 100 by 53, so a plain int sum would
    // overflow.
    given(2147483600, 50);
    record->setFame(2147483600);
    shop->creditDiamonds(60);
    EXPECT_EQ(record->diamonds(), 2147483647);
    // Diamonds go back below the top, so that the second call has to stop them itself; otherwise
    // the check after it would pass on the first call's result.
    record->setDiamonds(2147483600);
    shop->creditDiamondsAndFame(100);
    EXPECT_EQ(record->diamonds(), 2147483647);
    EXPECT_EQ(record->fame(), 2147483647);
}

TEST_F(ShopTest, MoneyForAThousandthInDiamonds) {
    struct Case {
        int diamonds, value, diamondsAfter, moneyAfter;
    };
    // The order matters: the refused case comes last, so its message is the one read after the
    // loop. 999 / 1000 rounds down to a price of 0, and 9 diamonds are one short of the 10 that
    // 10000 costs.
    for (const Case& c : {Case{10, 10000, 0, 10000}, Case{0, 999, 0, 999}, Case{9, 10000, 9, 0}}) {
        given(c.diamonds, 50);
        shop->buyMoney(c.value);
        EXPECT_EQ(record->diamonds(), c.diamondsAfter) << c.value;
        EXPECT_EQ(record->money(), c.moneyAfter) << c.value;
    }
    game.harness().frame();
    EXPECT_EQ(lastMessage(), "钻石不够");
}

TEST_F(ShopTest, PurchasesCreditDiamondsAndFame) {
    given(0, 50);
    shop->creditDiamonds(60);
    game.harness().frame();
    EXPECT_EQ(record->diamonds(), 60);
    EXPECT_EQ(lastMessage(), "钻石+60");
    // given does not set fame, so its value is read first and the credit is checked as a
    // difference.
    const int fame = record->fame();
    shop->creditDiamondsAndFame(30);
    game.harness().frame();
    EXPECT_EQ(record->diamonds(), 90);
    EXPECT_EQ(record->fame(), fame + 30);
    EXPECT_EQ(lastMessage(), "充值完成，声望增加30");
}

TEST_F(ShopTest, ACompletionOfNothingOrLessIsIgnored) {
    given(40, 50);
    const int fame = record->fame();
    // A negative amount would take diamonds away if it were simply added. No message may appear
    // either, and as nothing was shown since SetUp, the place must still be empty.
    for (int amount : {0, -60}) {
        shop->creditDiamonds(amount);
        shop->creditDiamondsAndFame(amount);
    }
    game.harness().frame();
    EXPECT_EQ(record->diamonds(), 40);
    EXPECT_EQ(record->fame(), fame);
    EXPECT_EQ(lastMessage(), std::nullopt);
}

TEST_F(ShopTest, TheTestCallbackLogsItsIndex) {
    std::string line;
    Log::setSink([&](std::string_view written) { line = written; });
    shop->logTestAction(7);
    EXPECT_EQ(line, "ontestCB:7");
}

}  // namespace

namespace {

// The shop as the game screen builds it, on the simulated purchase service.
class ShopPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        record = &game.startRecord();
        Object& root = game.harness().root();
        FloatingMessages::configure(FloatingMessages::standardPrefab(),
                                    &root.addChild("msg_parent"));
        ShopPanel::build(root.addChild("panels"), *record, &purchases);
        game.harness().frame();
        // Set only after the panel is built and has run a frame, so the log holds nothing but what
        // the test itself causes.
        Log::setSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override { Log::setSink({}); }
    // Passes on whether the button took the press, which is false for the buttons of a question
    // that is not open. The name must exist, since the result of find is used unchecked.
    bool click(const std::string& name) {
        return game.harness().root().find(name)->getComponent<Button>()->press();
    }

    TestGame game;
    // Must stay below game, because its initialiser takes the screens of game's harness.
    SimulatedPurchaseService purchases{game.harness().screens(), ServiceWords::purchases()};
    HeroRecord* record = nullptr;
    std::vector<std::string> log;
};

// At 68 of 100 the hundred points ask first: 取消, escape or closing the shop changes
// nothing, 仍要兑换 makes the exchange, and an exchange that wastes nothing asks nothing.
TEST_F(ShopPanelTest, AWastefulExchangeWaitsForTheAnswer) {
    Object& root = game.harness().root();
    Object& question = *root.find("shop_confirm");
    root.find("shop_panel")->setActive(true);
    record->setDiamonds(100);
    record->setEnergy(68);
    game.harness().frame();
    // Each refusal runs against a freshly asked question and must leave 68 energy and 100
    // diamonds, so the rounds do not affect one another.
    const std::function<void()> refusals[] = {
        [&] { ASSERT_TRUE(click("shop_confirm_no")); },
        [&] {
            game.harness().frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, Key::Escape}});
        },
        [&] { root.find("shop_panel")->setActive(false); },
    };
    for (const auto& refuse : refusals) {
        root.find("shop_panel")->setActive(true);
        ASSERT_TRUE(click("shop_energy_100"));
        ASSERT_TRUE(question.active());
        EXPECT_EQ(root.find("shop_confirm_txt")->getComponent<Label>()->text(),
                  "只能加32点精力，多出的68点会作废，仍要兑换？");
        refuse();
        game.harness().frame();
        EXPECT_FALSE(question.active());
        EXPECT_EQ(record->energy(), 68);
        EXPECT_EQ(record->diamonds(), 100);
    }
    // The last refusal closed the shop, so it is opened again. The question must not come back
    // with it, which the press on its yes button then proves.
    root.find("shop_panel")->setActive(true);
    game.harness().frame();
    ASSERT_FALSE(click("shop_confirm_yes")) << "nothing asked, nothing to accept";
    ASSERT_TRUE(click("shop_energy_100"));
    ASSERT_TRUE(click("shop_confirm_yes"));
    EXPECT_FALSE(question.active());
    EXPECT_EQ(record->energy(), 100);
    EXPECT_EQ(record->diamonds(), 50);

    // From 80, 20 more reach the cap of 100 exactly, so the exchange goes through at once and its
    // price of 10 takes the diamonds from 50 to 40.
    record->setEnergy(80);
    ASSERT_TRUE(click("shop_energy_20"));
    EXPECT_FALSE(question.active());
    EXPECT_EQ(record->energy(), 100);
    EXPECT_EQ(record->diamonds(), 40);
}

TEST_F(ShopPanelTest, ACompletionIsCreditedOnceAndOnlyWhenAskedFor) {
    game.harness().root().find("shop_panel")->setActive(true);
    game.harness().frame();
    ASSERT_TRUE(click("shop_buy_diamonds_60"));
    ASSERT_TRUE(purchases.confirm());
    game.harness().frame();
    EXPECT_EQ(record->diamonds(), 60);
    // The first repeats a completion already paid and the second names a product nobody asked for.
    // Neither may add diamonds, and the log must hold two lines after them.
    purchases.onPurchaseCompleted.raise("diamonds_60");
    purchases.onPurchaseCompleted.raise("diamonds_300");
    EXPECT_EQ(record->diamonds(), 60) << "told twice, or never asked for";
    EXPECT_EQ(log.size(), 2u);

    ASSERT_TRUE(click("shop_buy_invest_100"));
    ASSERT_TRUE(purchases.cancel());
    game.harness().frame();
    // Cancelling withdraws the request, so a completion arriving later for the same product has
    // nothing to match.
    purchases.onPurchaseCompleted.raise("invest_100");
    EXPECT_EQ(record->diamonds(), 60) << "a cancelled purchase stays unpaid";
}

}  // namespace
