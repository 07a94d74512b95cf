/*
 * Checks the stored counts of monster cards: loading at start, saving on every change, and
 * refusing bad indexes. A test first puts what it needs into the store, then calls start(), and
 * afterwards compares the component with the store.
 */
#include "monsters/MonsterCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "support/Harness.h"

namespace {

class MonsterCardsTest : public ::testing::Test {
protected:
    // Values meant to be loaded must be in the store before this call, since the frame here lets
    // the component start.
    MonsterCards& start() {
        MonsterCards& cards = h.root().addChild("cards").addComponent<MonsterCards>(h.store());
        h.frame();
        return cards;
    }
    // A test's sink holds a reference to its local list, so it is removed before anything can log
    // into a list that is gone.
    void TearDown() override { Log::setSink({}); }

    Harness h;
};

TEST_F(MonsterCardsTest, CountsLoadAtStartAndEveryChangeIsStoredAtOnce) {
    h.store().setInt("WarcraftCardData0", 7);
    h.store().setInt("WarcraftCardData29", 12);
    MonsterCards& cards = start();
    EXPECT_EQ(cards.cardOf(0), 7);
    EXPECT_EQ(cards.cardOf(29), 12);
    EXPECT_EQ(cards.cardOf(1), 0);

    cards.addCard1(1);
    cards.subCard5(29);
    cards.setCard(0, 30);
    EXPECT_EQ(h.store().getInt("WarcraftCardData1"), 1);
    EXPECT_EQ(h.store().getInt("WarcraftCardData29"), 7);
    EXPECT_EQ(h.store().getInt("WarcraftCardData0"), 30);
    EXPECT_EQ(cards.cardOf(1), 1);
}

TEST_F(MonsterCardsTest, AnUnknownIndexChangesNothingAndLogsEachCall) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    MonsterCards& cards = start();
    for (int index : {-1, 30, 1000}) {
        cards.addCard1(index);
        EXPECT_EQ(cards.cardOf(index), 0);
        EXPECT_FALSE(h.store().hasKey("WarcraftCardData" + std::to_string(index)));
    }
    // Three indexes with two calls each, addCard1 and cardOf, make six lines.
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.front(), "cards: no card with index -1");
}

TEST_F(MonsterCardsTest, ACountAtTheTopDoesNotWrap) {
    MonsterCards& cards = start();
    cards.setCard(3, INT32_MAX);
    cards.addCard1(3);
    EXPECT_EQ(cards.cardOf(3), INT32_MAX);
}

}  // namespace
