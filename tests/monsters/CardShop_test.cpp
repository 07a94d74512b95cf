/*
 * Plays the card shop through the full game screen: buying from its six offers, paid and timed
 * refreshes, and what is kept in the store. Tests open the shop from the menu, press buttons by
 * name, and then compare diamonds, card counts, floating messages and stored keys. Two numberings
 * meet here: an offer holds a monster id from 1 to 30, while card counts and table rows are
 * indexed from 0. The network clock stands where a test puts it, so timed refreshes are reached by
 * setting the clock and then stepping frames.
 */
#include "monsters/CardShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>

#include "collections/CollectionsFixture.h"
#include "monsters/CardShopOffer.h"
#include "monsters/MonsterFixture.h"
#include "support/RebalancedTables.h"
#include "tables/GameTables.h"

namespace {

constexpr int kOffers = 6;

// Gives the monster ids in offer order, so two results can be compared to see whether the shop
// still offers the same cards.
std::vector<std::int32_t> offeredIds(MonsterFixture& game) {
    std::vector<std::int32_t> ids;
    for (int number = 1; number <= kOffers; ++number) {
        ids.push_back(game.offer(number).cardIndex());
    }
    return ids;
}

// Both signs have to agree: the bought mark is shown and the buy button is hidden. An offer that
// switched just one of them counts as not bought.
bool shownBought(MonsterFixture& game, int number) {
    CardShopOffer& offer = game.offer(number);
    return game.shown(offer.object().name() + "_bought") &&
           !game.shown(offer.object().name() + "_buy");
}

// Builds the store key of one offer's field; offerKey(2, "isbuyed") gives
// "BuyarcraftCardItemcard_offer_2isbuyed". The spelling has to match the key the shop uses, or the
// tests would read and write entries that it ignores.
std::string offerKey(int number, const char* field) {
    return "BuyarcraftCardItemcard_offer_" + std::to_string(number) + field;
}

}  // namespace

TEST(CardShopOffers, OffersHaveDistinctNamesAndPricesAndShowTheirCard) {
    MonsterFixture game;
    game.open("cardshop_but");
    std::vector<std::int32_t> prices;
    for (int number = 1; number <= kOffers; ++number) {
        CardShopOffer& offer = game.offer(number);
        prices.push_back(offer.cost());
        // Ids start at 1 and rows at 0, so id 30 reads rows[29]; at() throws for an id outside the
        // table.
        const auto& row = GameTables::instance().monsters.rows.at(
            static_cast<std::size_t>(offer.cardIndex() - 1));
        EXPECT_EQ(game.text(offer.object().name() + "_name"), row.species + "卡");
        EXPECT_FALSE(shownBought(game, number));
    }
    // Sorting puts equal prices next to each other, which is all adjacent_find can detect. It also
    // puts the lowest price in front, so one check shows that every price is above zero.
    std::sort(prices.begin(), prices.end());
    EXPECT_EQ(std::adjacent_find(prices.begin(), prices.end()), prices.end());
    EXPECT_GT(prices.front(), 0);
}

TEST(CardShopOffers, AnOfferOfMonsterOneRaisesCardIndexZeroOnly) {
    MonsterFixture game;
    game.open("cardshop_but");
    CardShopOffer& offer = game.offer(1);
    offer.setCardIndex(1);
    // Three more than the price, so the balance left over shows that exactly the price was taken.
    game.record->setDiamonds(offer.cost() + 3);
    const std::vector<std::int32_t> before = game.allCards();

    ASSERT_TRUE(game.click("card_offer_1_buy"));
    std::vector<std::int32_t> expected = before;
    // Monster id 1 is card index 0. Comparing the whole list also catches a purchase that raises a
    // neighbouring count.
    expected[0] += 1;
    EXPECT_EQ(game.allCards(), expected);
    EXPECT_EQ(game.record->diamonds(), 3);
    EXPECT_TRUE(shownBought(game, 1));
    EXPECT_EQ(game.floating(), std::vector<std::string>{"获得恶狼卡"});
    EXPECT_FALSE(game.click("card_offer_1_buy")) << "each offer sells once";
}

TEST(CardShopOffers, BuyingWithTooFewDiamondsIsRefused) {
    MonsterFixture game;
    game.open("cardshop_but");
    CardShopOffer& offer = game.offer(4);
    // One diamond short is the nearest refusal to the limit. The click below still returns true,
    // because the button takes the press; the refusal shows in the message and the unchanged
    // balance.
    game.record->setDiamonds(offer.cost() - 1);
    const std::vector<std::int32_t> before = game.allCards();
    ASSERT_TRUE(game.click("card_offer_4_buy"));
    EXPECT_EQ(game.allCards(), before);
    EXPECT_EQ(game.record->diamonds(), offer.cost() - 1);
    EXPECT_FALSE(shownBought(game, 4));
    EXPECT_EQ(game.floating(), std::vector<std::string>{"钻石不够"});
}

TEST(CardShopOffers, BoughtMarksSurviveARestartUntilARefresh) {
    StoreFile file("cardshop-bought");
    std::vector<std::int32_t> ids;
    {
        // This game ends with its scope, so the second one below has nothing but the file to
        // restore the offers from.
        MonsterFixture game(file.open());
        game.open("cardshop_but");
        game.offer(2).setCardIndex(17);
        game.record->setDiamonds(100);
        ASSERT_TRUE(game.click("card_offer_2_buy"));
        ASSERT_TRUE(game.click("card_offer_5_buy"));
        ids = offeredIds(game);
        game.frames(1);
    }
    MonsterFixture game(file.open());
    game.open("cardshop_but");
    EXPECT_EQ(offeredIds(game), ids);
    // Id 17 was set by hand before the purchase, so this name shows that the chosen card was saved
    // as well as the bought mark.
    EXPECT_EQ(game.text("card_offer_2_name"), "心魔卡");
    for (int number = 1; number <= kOffers; ++number) {
        EXPECT_EQ(shownBought(game, number), number == 2 || number == 5) << "offer " << number;
    }
    ASSERT_TRUE(game.click("cardshop_refresh"));
    for (int number = 1; number <= kOffers; ++number) {
        EXPECT_FALSE(shownBought(game, number)) << "offer " << number;
        // The fallback of -1 tells a stored 0 from a missing key: the refresh has to write the
        // cleared mark, not just hide it on the screen.
        EXPECT_EQ(game.store().getInt(offerKey(number, "isbuyed"), -1), 0);
    }
}

TEST(CardShopOffers, StoredMonsterIdsOutsideTheTableResetToTheDefault) {
    auto store = Store::inMemory();
    // 0 and 31 are the nearest ids outside the table and 30 is the last one inside. The first
    // three offers fall back to their default and log one line each, which makes the three lines
    // counted below.
    store->setInt(offerKey(1, "cardIndex"), 0);
    store->setInt(offerKey(2, "cardIndex"), 31);
    store->setInt(offerKey(3, "cardIndex"), -2000000000);
    store->setInt(offerKey(4, "cardIndex"), 30);
    MonsterFixture game(std::move(store));
    game.open("cardshop_but");
    EXPECT_EQ(game.offer(1).cardIndex(), game.offer(1).defaultIndex());
    EXPECT_EQ(game.offer(2).cardIndex(), game.offer(2).defaultIndex());
    EXPECT_EQ(game.offer(3).cardIndex(), game.offer(3).defaultIndex());
    EXPECT_EQ(game.offer(4).cardIndex(), 30);
    EXPECT_EQ(game.text("card_offer_4_name"), "剧毒飞蛾卡");
    EXPECT_EQ(
        std::count_if(game.logLines.begin(), game.logLines.end(),
                      [](const std::string& line) { return line.rfind("CardShopOffer:", 0) == 0; }),
        3);
}

TEST(CardShopOffers, StoredValuesOfAnOfferOutOfRangeAreCorrectedAndSaySo) {
    auto store = Store::inMemory();
    store->setString(offerKey(5, "cardIndex"), "wolf");
    store->setInt(offerKey(6, "isbuyed"), 9);
    MonsterFixture game(std::move(store));
    game.open("cardshop_but");
    // The flag is held to 0..1, so 9 becomes 1 and the offer stays sold; resetting it to 0 would
    // put a bought card on sale again.
    EXPECT_EQ(game.store().getInt(offerKey(6, "isbuyed")), 1) << "bought, as 9 meant";
    EXPECT_EQ(game.offer(5).cardIndex(), game.offer(5).defaultIndex());
    // Compares the stored value with its type, so the text has to be replaced in the store by the
    // default number, not merely read as that number.
    EXPECT_EQ(game.store().value(offerKey(5, "cardIndex")),
              Store::Value(game.offer(5).defaultIndex()));
    EXPECT_EQ(std::count_if(game.logLines.begin(), game.logLines.end(),
                            [](const std::string& line) {
                                return line.find("held the text \"wolf\" where a number") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_EQ(std::count_if(game.logLines.begin(), game.logLines.end(),
                            [](const std::string& line) {
                                return line.find("isbuyed held 9, outside 0..1; set to 1") !=
                                       std::string::npos;
                            }),
              1);
}

TEST(CardShopRefresh, APaidRefreshCostsTenDiamondsAndNeedsAllTen) {
    struct Case {
        std::int32_t diamonds;
        bool refreshed;
        std::int32_t left;
    };
    for (const Case& c : {Case{10, true, 0}, Case{9, false, 9}, Case{25, true, 15}}) {
        SCOPED_TRACE("diamonds " + std::to_string(c.diamonds));
        MonsterFixture game(Store::inMemory(), 11);
        game.open("cardshop_but");
        // The price of offer 3 is added on top, so the purchase leaves exactly c.diamonds for the
        // refresh. With 25 that means 15 afterwards, and with 9 nothing is taken.
        game.record->setDiamonds(c.diamonds + game.offer(3).cost());
        ASSERT_TRUE(game.click("card_offer_3_buy"));
        ASSERT_EQ(game.record->diamonds(), c.diamonds);
        ASSERT_TRUE(game.click("cardshop_refresh"));
        EXPECT_EQ(game.record->diamonds(), c.left);
        // The bought mark tells whether a refresh took place. The drawn ids would be a weaker
        // sign, since a new draw may repeat a card.
        EXPECT_EQ(shownBought(game, 3), !c.refreshed);
        if (!c.refreshed) {
            // The purchase has already left its own message, and messages are listed oldest first,
            // so the refusal is the last one.
            EXPECT_EQ(game.floating().back(), "钻石不够");
        }
    }
}

TEST(CardShopRefresh, RefreshesDrawEveryMonsterOfTheTable) {
    MonsterFixture game;
    game.open("cardshop_but");
    // One slot more than there are monsters, so ids 1 to 30 index it directly and slot 0 stays
    // unused.
    std::vector<int> seen(31, 0);
    for (int round = 0; round < 200; ++round) {
        // Draws directly, without the button, so that 200 rounds need no diamonds.
        game.shop->drawOffers();
        for (std::int32_t id : offeredIds(game)) {
            ASSERT_GE(id, 1);
            ASSERT_LE(id, 30);
            seen[static_cast<std::size_t>(id)] += 1;
        }
    }
    // 1200 draws over 30 ids: 40 expected each; below 15 would be far outside chance.
    for (int id = 1; id <= 30; ++id) {
        EXPECT_GT(seen[static_cast<std::size_t>(id)], 15) << "monster " << id;
    }
}

TEST(CardShopRefresh, TheShopRenewsItselfAtEightAndAtTwentyWhileClosed) {
    MonsterFixture game;
    game.open("cardshop_but");
    game.record->setDiamonds(1000);
    ASSERT_TRUE(game.click("card_offer_1_buy"));
    ASSERT_TRUE(game.click("cardshop_close"));
    const DateTime day1 = MonsterFixture::kMorning;
    game.setClock(day1);
    game.seconds(2);
    EXPECT_TRUE(shownBought(game, 1)) << "a fresh install does not refresh on its first day";

    const DateTime day2 = day1.date().addDays(1);
    // Two seconds before eight. The clock does not advance with the stepped frames, so this stays
    // short of the refresh time however many frames run.
    game.setClock(day2.addHours(7).addMinutes(59).addSeconds(58));
    game.seconds(2);
    EXPECT_TRUE(shownBought(game, 1));
    game.setClock(day2.addHours(8));
    game.seconds(2);
    EXPECT_FALSE(shownBought(game, 1)) << "renewed at 8 o'clock";

    game.open("cardshop_but");
    ASSERT_TRUE(game.click("card_offer_1_buy"));
    ASSERT_TRUE(game.click("cardshop_close"));
    // Noon lies between the two refresh times. A purchase made after the renewal at eight has to
    // last until twenty, so the morning renewal must not run a second time.
    game.setClock(day2.addHours(12));
    game.seconds(2);
    EXPECT_TRUE(shownBought(game, 1));
    game.setClock(day2.addHours(20).addSeconds(1));
    game.seconds(2);
    EXPECT_FALSE(shownBought(game, 1)) << "renewed at 20 o'clock";
}

TEST(CardShopRefresh, TheCountdownShowsTheNearerOfTheTwoRefreshes) {
    MonsterFixture game;
    game.open("cardshop_but");
    EXPECT_EQ(game.text("cardshop_time_txt"), "刷新倒计时：等待网络时间");
    const DateTime day1 = MonsterFixture::kMorning;
    game.setClock(day1);
    game.seconds(2);
    // From 9:00 to 8:00 the next day is 23 hours. Today's twenty o'clock is nearer, but a fresh
    // install does not refresh on its first day.
    EXPECT_EQ(game.text("cardshop_time_txt"), "刷新倒计时：23时0分0秒");

    const DateTime day2 = day1.date().addDays(1);
    game.setClock(day2.addHours(8));
    // Lets the refresh at eight happen first, so that twenty o'clock is the next one when the
    // clock moves on.
    game.seconds(2);
    game.setClock(day2.addHours(10).addMinutes(20).addSeconds(5));
    game.frames(1);
    // 20:00:00 less 10:20:05 is 9 hours, 39 minutes and 55 seconds.
    EXPECT_EQ(game.text("cardshop_time_txt"), "刷新倒计时：9时39分55秒");
}

TEST(CardShopRefresh, TheCountdownShowsTheWholeWaitPastADay) {
    MonsterFixture game;
    game.open("cardshop_but");
    // Before eight on the install day: the first refresh is tomorrow at eight, 25 hours on.
    const DateTime installDay = MonsterFixture::kMorning.date();
    game.setClock(installDay.addHours(7).addSeconds(3));
    game.seconds(2);
    // 25 hours less the 3 seconds already past seven. The hours are not cut at 24, which would
    // show 0 here.
    EXPECT_EQ(game.text("cardshop_time_txt"), "刷新倒计时：24时59分57秒");
}

// The prices the shop shows are the ones it charges, whatever balance.tsv says.
TEST(CardShopOffers, EveryCaptionStatesThePriceItCharges) {
    using Changes = std::initializer_list<std::pair<std::string, std::string>>;
    const Changes balances[] = {
        {},
        {{"card_shop.refresh_price", "7"}, {"card_shop.offer_2_price", "9"}},
    };
    // Reads the digits directly before the word for diamonds. A caption without a price gives -1,
    // which no charge can equal, so the comparison fails too.
    const auto statedPrice = [](const std::string& caption) {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(caption, match, std::regex("([0-9]+)钻石"))) << caption;
        return match.empty() ? -1 : std::stoi(match[1]);
    };
    for (const Changes& changes : balances) {
        // Stands before the game so that the changed prices are in place while the screen is
        // built, and outlives it because locals are destroyed in reverse order.
        const RebalancedTables tables(changes);
        MonsterFixture game;
        game.open("cardshop_but");
        const Button& refresh = *game.root().find("cardshop_refresh")->getComponent<Button>();
        game.record->setDiamonds(1000);
        ASSERT_TRUE(game.click("cardshop_refresh"));
        EXPECT_EQ(1000 - game.record->diamonds(), statedPrice(refresh.label()->text()));
        for (int number = 1; number <= kOffers; ++number) {
            const std::string name = "card_offer_" + std::to_string(number);
            const std::string caption =
                game.root().find(name + "_cost")->getComponent<Label>()->text();
            // The balance is set anew for each offer, so the difference from 1000 is the price of
            // this purchase alone.
            game.record->setDiamonds(1000);
            ASSERT_TRUE(game.click(name + "_buy"));
            EXPECT_EQ(1000 - game.record->diamonds(), statedPrice(caption)) << name;
        }
    }
}
