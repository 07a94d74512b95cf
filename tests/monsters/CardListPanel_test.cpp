/*
 * Checks the list of held monster cards on a small headless world that contains just the counts
 * and the panel. A test sets counts through MonsterCards or through a save, opens the panel, and
 * reads labels and cell tints back by object name. Texts are read after open(), which steps a
 * frame so that the panel can take in the current counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "monsters/CardListPanel.h"
#include "monsters/MonsterCards.h"
#include "support/Harness.h"

namespace {

// The card counts and their list on a running headless world, from a given save.
class CardList {
public:
    // The save is written before MonsterCards is added, because the counts are loaded at start;
    // the frame at the end runs that start.
    explicit CardList(void (*prepare)(Store&) = nullptr) {
        if (prepare != nullptr) {
            prepare(harness.store());
        }
        Object& root = harness.root();
        cards = &root.addChild("WarcraftCardData").addComponent<MonsterCards>(harness.store());
        Object& panels = root.addChild("panels");
        panel = &CardListPanel::build(panels, *cards);
        harness.frame();
    }

    std::string text(const std::string& name) const {
        return harness.root().find(name)->getComponent<Label>()->text();
    }
    Color back(int index) const {
        return harness.root()
            .find("card_cell_" + std::to_string(index))
            ->getComponent<Image>()
            ->tint();
    }
    void open() {
        panel->setActive(true);
        harness.frame();
    }

    // Mutable because text() and back() are const but look objects up through root().
    mutable Harness harness;
    MonsterCards* cards = nullptr;
    Object* panel = nullptr;
};

}  // namespace

TEST(CardListPanel, StartsHiddenAsAModalOverTheScreen) {
    CardList list;
    EXPECT_FALSE(list.panel->active());
    list.open();
    EXPECT_EQ(list.harness.world().topModal(), list.panel->getComponent<Modal>());
    EXPECT_EQ(list.text("cards_panel_title"), "卡牌");
}

TEST(CardListPanel, ShowsEverySpeciesWithItsCountTheHeldOnesBright) {
    CardList list;
    list.cards->addCard1(0);
    list.cards->addCard1(0);
    list.cards->addCard1(29);
    list.open();
    EXPECT_EQ(list.text("card_slot_0"), "恶狼 ×2");
    EXPECT_EQ(list.text("card_slot_29"), "剧毒飞蛾 ×1");
    EXPECT_EQ(list.text("card_slot_1"), "<color=#6e6e78>史莱姆 ×0</color>");
    EXPECT_EQ(list.text("cards_summary"), "已收集2种，共3张");
    // Cells 0 and 29 are held and cell 1 is not. The tint has to follow holding, not the count:
    // two cards and one card look alike.
    EXPECT_NE(list.back(0), list.back(1));
    EXPECT_EQ(list.back(0), list.back(29));
}

TEST(CardListPanel, FollowsCardsWonWhileItIsClosed) {
    CardList list;
    list.open();
    EXPECT_EQ(list.text("cards_summary"), "还没有卡牌：打败怪物有机会获得");
    list.panel->setActive(false);
    list.harness.frame();
    list.cards->addCard1(4);
    list.open();
    EXPECT_EQ(list.text("card_slot_4"), "吃人兽 ×1");
    EXPECT_EQ(list.text("cards_summary"), "已收集1种，共1张");
}

TEST(CardListPanel, ASaveWithStrangeCountsShowsWhatItCanAndGoesOn) {
    CardList list([](Store& store) {
        // Indexes 31 and -1 lie outside 0..29 and must add nothing to the summary, while the
        // negative count and the text both read as 0. That leaves index 6 as the one kind held.
        // Its count is already the largest 32-bit number, so adding the stray 7 or 3 to the total
        // would overflow it.
        store.setInt("WarcraftCardData31", 7);
        store.setInt("WarcraftCardData-1", 3);
        store.setInt("WarcraftCardData2", -4);
        store.setString("WarcraftCardData3", "三张");
        store.setInt("WarcraftCardData6", 2147483647);
    });
    list.open();
    EXPECT_EQ(list.text("card_slot_2"), "<color=#6e6e78>蝙蝠 ×0</color>");
    EXPECT_EQ(list.text("card_slot_3"), "<color=#6e6e78>蜈蚣 ×0</color>");
    EXPECT_EQ(list.text("card_slot_6"), "恶魔 ×2147483647");
    EXPECT_EQ(list.text("cards_summary"), "已收集1种，共2147483647张");
}

TEST(CardListPanel, CloseHidesIt) {
    CardList list;
    list.open();
    ASSERT_TRUE(list.harness.root().find("cards_close")->getComponent<Button>()->press());
    list.harness.frame();
    EXPECT_FALSE(list.panel->active());
}
