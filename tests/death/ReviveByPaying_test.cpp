/*
 * Checks the three paid ways back from death, with diamonds, fame or energy. dead() leaves the
 * hero under a long wait, so that paying is what ends the death; pressing an option's button then
 * takes the price from the record, closes the panel, frees the dice and raises that option's price
 * by one. A price is held both in the option's label and under its store key, and the tests follow
 * it through payment, refusal, a new day and a start from stored values.
 */
#include "death/ReviveByPaying.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "death/Death.h"
#include "death/ReviveByWaiting.h"
#include "death/ReviveWithDiamonds.h"
#include "support/GameWorld.h"
#include "support/RebalancedTables.h"
#include "time/DailyTimer.h"
#include "ui/ScreenRegistry.h"

namespace {

struct Option {
    // Also names the generated test cases, so it must be unique and made of plain letters and
    // digits.
    std::string label;
    std::string button;
    std::string priceLabel;
    std::string key;
    // Pointers to the record's getter and setter let one test body serve all three resources; they
    // are called through the record, as in (game.record->*o.resource)().
    std::int32_t (HeroRecord::*resource)() const;
    void (HeroRecord::*setResource)(std::int32_t);
    std::int32_t firstPrice;
    std::string shortage;
    std::string payment;
};

const std::vector<Option> kOptions = {
    {"Diamonds", "diamondToRetire_but", "diamondToRetire_txt", "DIAMONDTORETIRE",
     &HeroRecord::diamonds, &HeroRecord::setDiamonds, 1, "钻石不够", "复活消耗钻石1点"},
    {"Fame", "powerToRetire_but", "powerToRetire_txt", "POWERTORETIRE", &HeroRecord::fame,
     &HeroRecord::setFame, 1, "声望不够", "复活消耗声望1点"},
    {"Energy", "playtimesToRetire_but", "playtimesToRetire_txt", "PLAYTIMESTORETIRE",
     &HeroRecord::energy, &HeroRecord::setEnergy, 10, "精力不够", "复活消耗精力10点"},
};

// A hero who died a moment ago with a long wait ahead.
void dead(GameWorld& game) {
    game.setClock(GameWorld::start());
    // Stored before the fight because a death with no wait set revives the hero at once and the
    // panel would never show. 600 seconds is far more than the tests let pass, so the wait cannot
    // run out by itself.
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, 600);
    game.record->setLevel(10);
    game.loseAFight();
    game.harness.frame();
    ASSERT_TRUE(game.shown("die_panel"));
}

class ReviveByPayingTerms : public ::testing::TestWithParam<Option> {};

TEST_P(ReviveByPayingTerms, TheExactPriceRevivesAndRaisesTheNextPrice) {
    const Option& o = GetParam();
    GameWorld game;
    dead(game);
    (game.record->*o.setResource)(o.firstPrice);
    // The hero holds exactly the price, so a balance of 0 afterwards shows that the whole price
    // was taken and that having just enough is accepted.
    ASSERT_TRUE(game.button(o.button).press());
    EXPECT_EQ((game.record->*o.resource)(), 0);
    EXPECT_EQ(game.messages(), std::vector<std::string>{o.payment});
    EXPECT_FALSE(game.shown("die_panel"));
    // The stored time of death marks a death still running, so it has to go together with the
    // panel.
    EXPECT_FALSE(game.store().hasKey(ReviveByWaiting::kDieTimeKey));
    EXPECT_TRUE(game.dice->ready());
    // The caption already asks for the next price: 2 after paying 1, or 11 after paying 10.
    EXPECT_NE(game.text(o.priceLabel).find(std::to_string(o.firstPrice + 1) + "点"),
              std::string::npos)
        << game.text(o.priceLabel);
    EXPECT_EQ(game.store().getInt(o.key), o.firstPrice + 1);
    EXPECT_EQ(game.store().getInt(ReviveByWaiting::kNeedTimeKey), 600)
        << "only waiting lengthens the next wait";
}

TEST_P(ReviveByPayingTerms, OneShortIsRefusedAndChangesNothing) {
    const Option& o = GetParam();
    GameWorld game;
    dead(game);
    (game.record->*o.setResource)(o.firstPrice - 1);
    // The hero is one short here, with 0 diamonds or fame, or 9 energy. The press itself still
    // counts, and the refusal shows in the message and the unchanged state.
    ASSERT_TRUE(game.button(o.button).press());
    EXPECT_EQ((game.record->*o.resource)(), o.firstPrice - 1);
    EXPECT_EQ(game.messages(), std::vector<std::string>{o.shortage});
    EXPECT_TRUE(game.shown("die_panel"));
    EXPECT_TRUE(game.store().hasKey(ReviveByWaiting::kDieTimeKey));
    EXPECT_FALSE(game.dice->ready());
    // The key holds the first price although nothing has been paid, so it is written before any
    // payment; the fallback of -1 would give away a missing key.
    EXPECT_EQ(game.store().getInt(o.key, -1), o.firstPrice);
}

INSTANTIATE_TEST_SUITE_P(Options, ReviveByPayingTerms, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return info.param.label; });

TEST(ReviveByPaying, PricesAndTheWaitComeBackWithANewDay) {
    GameWorld game;
    // Diamonds go 10 - 1 - 2 = 7, which leaves their price at 3, while one payment of fame leaves
    // its price at 2. After the new day the price is 1 again, so the last payment leaves 6.
    game.record->setDiamonds(10);
    game.record->setFame(10);
    dead(game);
    game.button("diamondToRetire_but").press();
    game.harness.frames(200);
    game.loseAFight();
    game.harness.frame();
    game.button("diamondToRetire_but").press();
    EXPECT_EQ(game.record->diamonds(), 7) << "1 and then 2";
    game.loseAFight();
    game.harness.frame();
    game.button("powerToRetire_but").press();
    EXPECT_EQ(game.store().getInt("DIAMONDTORETIRE"), 3);
    EXPECT_EQ(game.store().getInt("POWERTORETIRE"), 2);

    // The next start comes a calendar day later.
    DailyTimer::saveTime("ONDAYCALLBACKDAILY", GameWorld::start().addDays(-1));
    // Running init() again with the saved time dated a day back makes the timer see a new day
    // without moving the game's clock.
    game.object("daily_callback").getComponent<DailyTimer>()->init();
    EXPECT_EQ(game.store().getInt("DIAMONDTORETIRE"), 1);
    EXPECT_EQ(game.store().getInt("POWERTORETIRE"), 1);
    EXPECT_EQ(game.store().getInt("PLAYTIMESTORETIRE"), 10);
    // The wait goes back as well, from the 600 seconds that dead() stored to 60.
    EXPECT_EQ(game.store().getInt(ReviveByWaiting::kNeedTimeKey), 60);
    EXPECT_EQ(game.text("diamondToRetire_txt"), "消耗钻石1点");
    game.loseAFight();
    game.harness.frame();
    game.button("diamondToRetire_but").press();
    EXPECT_EQ(game.record->diamonds(), 6);
}

// The daily prices are the balance's: a new day's caption states what the option charges.
TEST(ReviveByPaying, TheDailyPricesAreTheBalancesAndTheCaptionsSayThem) {
    // Declared before the game so that the changed prices are in force when the first captions are
    // written, and stay so until the game has been destroyed.
    const RebalancedTables tables({{"death.diamonds_daily_price", "3"},
                                   {"death.fame_daily_price", "4"},
                                   {"death.energy_daily_price", "7"}});
    GameWorld game;
    EXPECT_EQ(game.text("diamondToRetire_txt"), "消耗钻石3点");
    EXPECT_EQ(game.text("powerToRetire_txt"), "消耗声望4点");
    EXPECT_EQ(game.text("playtimesToRetire_txt"), "消耗精力7点");
    game.record->setDiamonds(3);
    dead(game);
    ASSERT_TRUE(game.button("diamondToRetire_but").press());
    EXPECT_EQ(game.record->diamonds(), 0);
    EXPECT_EQ(game.messages(), std::vector<std::string>{"复活消耗钻石3点"});
    // The raise counts from the changed daily price, so paying 3 makes the next one 4.
    EXPECT_EQ(game.text("diamondToRetire_txt"), "消耗钻石4点");
}

TEST(ReviveByPaying, TheHighestPriceStaysTheHighestOncePaid) {
    // The largest 32-bit signed value: adding one to it would overflow, so the raise after payment
    // has to stop here.
    constexpr std::int32_t kTop = 2147483647;
    auto store = Store::inMemory();
    store->setInt("DIAMONDTORETIRE", kTop);
    GameWorld game(std::move(store));
    game.record->setDiamonds(kTop);
    dead(game);
    ASSERT_TRUE(game.button("diamondToRetire_but").press());
    EXPECT_FALSE(game.shown("die_panel"));
    EXPECT_EQ(game.record->diamonds(), 0);
    EXPECT_EQ(game.store().getInt("DIAMONDTORETIRE"), kTop);
    EXPECT_EQ(game.text("diamondToRetire_txt"), "消耗钻石2147483647点");
}

TEST(ReviveByPaying, PricesComeBackFromTheStoreAtStart) {
    auto store = Store::inMemory();
    // Fame gets no stored price, so its caption falls back on the daily price of 1 while the other
    // two show what was stored.
    store->setInt("DIAMONDTORETIRE", 4);
    store->setInt("PLAYTIMESTORETIRE", 12);
    GameWorld game(std::move(store));
    EXPECT_EQ(game.text("diamondToRetire_txt"), "消耗钻石4点");
    EXPECT_EQ(game.text("powerToRetire_txt"), "消耗声望1点");
    EXPECT_EQ(game.text("playtimesToRetire_txt"), "消耗精力12点");
}

TEST(ReviveByPaying, AnyLabelWithANumberBeforeTheWordReadsItsPrice) {
    GameWorld game;
    ReviveWithDiamonds& diamonds = ScreenRegistry::find()->death->withDiamonds();
    // The label's text is the source of the price: withDiamonds() reads the 5 out of it although
    // no such price was stored.
    diamonds.priceLabel->setText("消耗5点");
    EXPECT_EQ(diamonds.withDiamonds(), 5);
    dead(game);
    game.record->setDiamonds(5);
    // Charges the 5 read from the label and then rewrites only the number, so the rest of the
    // custom text is kept.
    diamonds.payDiamonds();
    EXPECT_EQ(diamonds.priceLabel->text(), "消耗6点");
    EXPECT_EQ(game.record->diamonds(), 0);
}

TEST(ReviveByPaying, APriceLabelWithoutANumberAsksTheDailyPriceAndSaysSoOnce) {
    GameWorld game;
    // Capturing starts before the label loses its number, so the log line counted below is caught.
    game.captureLog();
    ReviveWithDiamonds& diamonds = ScreenRegistry::find()->death->withDiamonds();
    diamonds.priceLabel->setText("消耗钻石");
    EXPECT_EQ(diamonds.withDiamonds(), 1);
    // The second read gives the same daily price but adds no log line, so a caption read over and
    // over does not fill the log.
    EXPECT_EQ(diamonds.withDiamonds(), 1);
    EXPECT_EQ(game.logLines.size(), 1u);
    dead(game);
    game.record->setDiamonds(3);
    // A label without a number does not stop the payment: the daily price of 1 is charged, 3 - 1 =
    // 2, and the hero is revived.
    diamonds.payDiamonds();
    EXPECT_EQ(game.record->diamonds(), 2);
    EXPECT_FALSE(game.shown("die_panel"));
}

}  // namespace
