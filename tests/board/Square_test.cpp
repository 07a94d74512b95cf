/*
 * Checks the board's squares: their links round the ring, the number and type they take from
 * names, and the level and supporters of the towns. Town values live in the store under the
 * object's name plus a suffix, such as "chess (12)level", so a test can seed them through the
 * fixture's callback and read them back after a setter or some frames. The level decides how many
 * people a town has, and that number is the cap on its supporters.
 */
#include "board/Square.h"

#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "engine/widgets/Image.h"
#include "support/Harness.h"

TEST(SquareRing, LinksFollowTheSquareNumbersRoundTheRing) {
    BoardFixture f;
    struct Case {
        int index;
        int previous;
        int next;
    };
    // Squares 1 and 38 are the seam where the ring closes; 7 and 37 are ordinary neighbours.
    for (const Case& c : {Case{1, 38, 2}, Case{7, 6, 8}, Case{37, 36, 38}, Case{38, 37, 1}}) {
        Square& square = f.square(c.index);
        EXPECT_EQ(square.index(), c.index);
        ASSERT_NE(square.previous, nullptr);
        ASSERT_NE(square.next, nullptr);
        EXPECT_EQ(square.previous->index(), c.previous) << "square " << c.index;
        EXPECT_EQ(square.next->index(), c.next) << "square " << c.index;
    }
    // Walking next 38 times from anywhere comes back, each step undone by previous.
    Square* walker = &f.square(1);
    for (int step = 0; step < Square::kSquareCount; ++step) {
        EXPECT_EQ(walker->next->previous, walker);
        walker = walker->next;
    }
    EXPECT_EQ(walker, &f.square(1));
}

TEST(SquareIdentity, IndexFromTheObjectNameTypeFromTheFirstIdeographRun) {
    struct Case {
        const char* object;
        const char* picture;
        int index;
        const char* type;
    };
    // The index comes from the brackets in the object's name, so digits in the picture name do not
    // count. The type ends at the first character that is no ideograph, which drops the second run
    // in the third case, and a picture without ideographs gives an empty type.
    for (const Case& c :
         {Case{"chess (12)", "基地_2", 12, "基地"}, Case{"chess (3)", "魔王城堡", 3, "魔王城堡"},
          Case{"chess (30)", "tile7雇佣兵同伴_1平原", 30, "雇佣兵同伴"},
          Case{"chess (5)", "tile_5", 5, ""}}) {
        Harness h;
        Object& square = h.root().addChild(c.object);
        square.addComponent<Image>(c.picture);
        const Square& currentSquare = square.addComponent<Square>(h.store());
        EXPECT_EQ(currentSquare.index(), c.index) << c.object;
        EXPECT_EQ(currentSquare.type(), c.type) << c.picture;
    }
}

TEST(SquareTown, LevelAndPeopleFollowTheStoredLevel) {
    BoardFixture f;
    Square& town = f.square(12);
    EXPECT_EQ(town.level(), 1);
    // In the levels checked here people are 1000 times the level plus 1000, so level 1 gives 2000
    // and level 3 gives 4000; nextLevelPeople() is the same sum one level up.
    EXPECT_EQ(town.people(), 2000);
    EXPECT_EQ(town.nextLevelPeople(), 3000);
    EXPECT_EQ(town.supportPeople(), 0);

    town.setLevel(3);
    EXPECT_EQ(f.store().getInt("chess (12)level", -1), 3);
    EXPECT_EQ(town.people(), 4000);
    EXPECT_EQ(town.nextLevelPeople(), 5000);
}

TEST(SquareTown, SupportersAreKeptWithinZeroAndTheCap) {
    BoardFixture f;
    Square& town = f.square(20);
    struct Case {
        int level;
        int written;
        int stored;
    };
    for (const Case& c : {Case{1, -5, 0}, Case{1, 5000, 2000}, Case{1, 1234, 1234},
                          Case{2, 3000, 3000}, Case{2, 3001, 3000}}) {
        // The level goes first because it sets the cap: 5000 is cut to 2000 at level 1, while
        // level 2 lets 3000 through and cuts 3001.
        town.setLevel(c.level);
        town.setSupportPeople(c.written);
        // The fallback of -1 tells a key that was never written from a stored 0, which the first
        // case expects.
        EXPECT_EQ(f.store().getInt("chess (20)supportPeople", -1), c.stored)
            << "level " << c.level << " written " << c.written;
        EXPECT_EQ(town.supportPeople(), c.stored);
    }
}

TEST(SquareTown, TownsGainOneSupporterASecondOthersNothing) {
    BoardFixture f;
    // 60 * 60 frames make a simulated minute. The tolerance of one below allows for frame times
    // that add up to just under or over a whole second.
    f.frames(60 * 60);
    for (const int index : BoardLayout::kTowns) {
        EXPECT_NEAR(f.square(index).supportPeople(), 60, 1) << "town " << index;
    }
    EXPECT_FALSE(f.store().hasKey("chess (2)supportPeople")) << "only towns grow";
    EXPECT_FALSE(f.store().hasKey("chess (19)supportPeople"));
}

TEST(SquareTown, GrowthStopsAtTheCap) {
    // Starts 5 below the cap of 2000; twenty seconds of unchecked growth would reach 2015.
    BoardFixture f([](Store& store) { store.setInt("chess (1)supportPeople", 1995); });
    f.frames(60 * 20);
    EXPECT_EQ(f.square(1).supportPeople(), 2000);
}

TEST(SquareTown, StoredValuesAreWhereTheTownPicksUp) {
    BoardFixture f([](Store& store) {
        store.setInt("chess (31)level", 2);
        store.setInt("chess (31)supportPeople", 2995);
    });
    Square& town = f.square(31);
    EXPECT_EQ(town.level(), 2);
    EXPECT_EQ(town.people(), 3000);
    EXPECT_EQ(town.supportPeople(), 2995);
    // The one frame beyond two seconds makes sure the second gain has landed even if the summed
    // frame times fall a little short. 2997 is still under the cap of 3000, so the cap plays no
    // part.
    f.frames(60 * 2 + 1);
    EXPECT_EQ(town.supportPeople(), 2997);
}

TEST(SquareTown, AbsurdStoredValuesAreBroughtIntoRangeAtTheStart) {
    BoardFixture f([](Store& store) {
        store.setInt("chess (31)level", -3);
        store.setInt("chess (31)supportPeople", -50);
        store.setInt("chess (1)level", 2'000'000'000);
        store.setInt("chess (1)supportPeople", 2'000'000'000);
    });
    // One frame is enough for the squares to start and write the corrected values back to the
    // store.
    f.frames(1);
    EXPECT_EQ(f.store().getInt("chess (31)level", 0), 1);
    EXPECT_EQ(f.square(31).people(), 2000);
    EXPECT_EQ(f.store().getInt("chess (31)supportPeople", -1), 0);
    EXPECT_EQ(f.store().getInt("chess (1)level", 0), Square::topLevel());
    EXPECT_EQ(f.square(1).supportPeople(), f.square(1).people());
}
