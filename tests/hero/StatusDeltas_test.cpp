/*
 * Checks the messages that rise from the status bar when a value of the hero record changes. A
 * watcher compares the record with what it saw in the frame before and adds one float per changed
 * value under status_deltas. A change therefore becomes visible only after a frame, and the tests
 * alternate between setters and frame calls. Level-ups and lost years also produce an ordinary
 * message, which is collected in messages_.
 */
#include "hero/StatusDeltas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "support/MessageLog.h"
#include "support/TestGame.h"

namespace {

// The status bar with its floats, and the ordinary messages kept on screen.
class StatusDeltasTest : public ::testing::Test {
protected:
    void SetUp() override {
        record_ = &game_.startRecord();
        game_.harness().frame();  // the watcher takes the loaded values as its start
    }

    Object& layer() { return *game_.harness().root().find("status_deltas"); }

    struct Float {
        std::string text;
        Rect rect;
    };
    std::vector<Float> floats() {
        std::vector<Float> shown;
        for (const auto& child : layer().children()) {
            // A destroyed float can still be among the children, so it is skipped to count only
            // those on screen.
            if (!child->destroyed()) {
                shown.push_back({child->findComponent<Label>()->text(), child->worldRect()});
            }
        }
        return shown;
    }
    Rect rectOf(const char* label) { return game_.harness().root().find(label)->worldRect(); }

    TestGame game_;
    MessageLog messages_{game_.harness().root()};
    HeroRecord* record_ = nullptr;
};

TEST_F(StatusDeltasTest, EveryValueFloatsItsChangeFromItsOwnLabel) {
    struct Case {
        const char* label;
        std::function<void(HeroRecord&)> change;
        const char* shown;
    };
    // Each change stays clear of the limits, so the full difference shows: fame goes from 5 to 2,
    // and the requirement from 10 to 6 without a level-up. Experience is shown with its sign
    // turned round, because a requirement that falls by 4 means 4 points gained.
    const Case cases[] = {
        {"money_txt", [](HeroRecord& r) { r.setMoney(r.money() + 140); }, "+140 金币"},
        {"normalAssets_txt", [](HeroRecord& r) { r.setCommonMaterials(r.commonMaterials() + 12); },
         "+12 普通材料"},
        {"niceAssets_txt", [](HeroRecord& r) { r.setRareMaterials(r.rareMaterials() + 2); },
         "+2 稀有材料"},
        {"diamonds_txt", [](HeroRecord& r) { r.setDiamonds(r.diamonds() + 7); }, "+7 钻石"},
        {"power_txt", [](HeroRecord& r) { r.setFame(r.fame() - 3); }, "-3 名望"},
        {"playtimes_txt", [](HeroRecord& r) { r.setEnergy(r.energy() - 1); }, "-1 精力"},
        {"level_txt", [](HeroRecord& r) { r.setNeedEXP(r.needEXP() - 4); }, "+4 经验"},
    };
    for (const Case& c : cases) {
        c.change(*record_);
        game_.harness().frame();
        const std::vector<Float> shown = floats();
        ASSERT_FALSE(shown.empty()) << c.shown;
        // Earlier floats are still on screen, so the newest one is taken from the end. The count
        // after the loop confirms that each change added exactly one.
        EXPECT_EQ(shown.back().text, c.shown);
        const Rect label = rectOf(c.label);
        EXPECT_GE(shown.back().rect.x, label.x) << c.shown << ": from its value";
        EXPECT_LT(shown.back().rect.x, label.x + label.w) << c.shown;
        EXPECT_LT(shown.back().rect.y, label.y + label.h) << c.shown << ": in the status bar";
    }
    EXPECT_EQ(floats().size(), std::size(cases));
}

TEST_F(StatusDeltasTest, ChangesWithinOneFrameAddUpAndNoChangeFloatsNothing) {
    // The watcher sees only the state at the frame, so 100 and 40 arrive as a single +140.
    record_->setMoney(record_->money() + 100);
    record_->setMoney(record_->money() + 40);
    record_->setDiamonds(record_->diamonds());  // rewritten, unchanged
    game_.harness().frame();
    ASSERT_EQ(floats().size(), 1u);
    EXPECT_EQ(floats().front().text, "+140 金币");
    game_.harness().frames(60 * 3);
    EXPECT_TRUE(floats().empty()) << "floats leave after their time";
}

TEST_F(StatusDeltasTest, ALevelUpGetsItsOwnMessage) {
    // 10 - 100 finishes level 1 with points to spare, and the hero still gains one level. The
    // message names the level reached.
    record_->setNeedEXP(record_->needEXP() - 100);  // more than the level needs
    game_.harness().frame();
    EXPECT_EQ(record_->level(), 2);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{StatusDeltas::levelUpText(2)});
    EXPECT_EQ(StatusDeltas::levelUpText(2), "升级！等级2，生命回满");
    ASSERT_FALSE(floats().empty());
    EXPECT_EQ(floats().back().text, "+1 等级");
}

TEST_F(StatusDeltasTest, ALevelSetByHandIsNoLevelUp) {
    // The same value changes, by 10 - 1 = 9, but not through experience. The float appears and the
    // level-up message does not, so the message cannot rest on the level difference alone.
    record_->setLevel(10);
    game_.harness().frame();
    EXPECT_TRUE(messages_.texts().empty());
    ASSERT_FALSE(floats().empty());
    EXPECT_EQ(floats().back().text, "+9 等级");
}

TEST_F(StatusDeltasTest, AYearLostSaysSoAndTheCalendarGoingOnDoesNot) {
    record_->setYear(2);
    game_.harness().frame();
    record_->setDay(record_->day() + 1);
    game_.harness().frame();
    EXPECT_TRUE(messages_.texts().empty());
    // Only a falling year is reported. The rise to 2 and the next day before it left the messages
    // empty.
    record_->setYear(record_->year() - 1);
    game_.harness().frame();
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"时光流逝：2年 → 1年"});
    // The setter holds 1 - 1 = 0 at 1, so the watcher finds no difference and the message count
    // stays at 1.
    record_->setYear(record_->year() - 1);  // year 1 stays year 1: nothing was lost
    game_.harness().frame();
    EXPECT_EQ(messages_.texts().size(), 1u);
}

TEST_F(StatusDeltasTest, WhatTheSaveHeldAtStartIsNoChange) {
    // A second game is needed because the fixture's own has already loaded its record. If the
    // watcher started from zero or from a new hero, the 5000 and the level 12 would float as
    // gains.
    auto store = Store::inMemory();
    store->setInt("MONEY", 5000);
    store->setInt("LEVEL", 12);
    TestGame loaded(std::move(store));
    loaded.startRecord();
    loaded.harness().frames(3);
    EXPECT_TRUE(loaded.harness().root().find("status_deltas")->children().empty());
}

}  // namespace
