/*
 * Checks the two list panels, talents and objects: how they are built, opened and closed, when
 * their hints show and whether their texts fit. The fixture builds both beside a hero record and
 * starts them, so a skill or artifact added to a list appears in its panel's slots. Several tests
 * open a panel with toggle() and run a frame before looking, while one looks at once to catch a
 * hint that is updated too late. The layout tests compare texts and rectangles with the slot or
 * box that holds them.
 */
#include "collections/CollectionPanels.h"

#include <gtest/gtest.h>

#include <string>

#include "collections/CollectionsFixture.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/widgets/Button.h"
#include "tables/GameTables.h"

namespace {

// The prefix must be the one the panel's objects are named with, "talents" or "objects", and the
// title must exist, since the result of neither lookup is checked for null.
const Label& titleOf(const CollectionPanels::List& list, const std::string& prefix) {
    return *list.panel.find(prefix + "_panel_title")->getComponent<Label>();
}

}  // namespace

TEST(CollectionPanelsBuild, HiddenPanelsWithEmptyHiddenSlots) {
    CollectionsFixture lists;
    const auto& built = lists.built();
    EXPECT_FALSE(built.talents.panel.active());
    EXPECT_FALSE(built.objects.panel.active());
    EXPECT_EQ(titleOf(built.talents, "talents").text(), "技能");
    EXPECT_EQ(titleOf(built.objects, "objects").text(), "神器");
    // The full number of slots is built up front and kept inactive; a slot counts as shown when it
    // is active.
    EXPECT_EQ(built.talents.slots.children().size(),
              static_cast<std::size_t>(CollectionPanels::kTalentSlots));
    EXPECT_EQ(built.objects.slots.children().size(),
              static_cast<std::size_t>(CollectionPanels::kObjectSlots));
    for (const Object* list : {&built.talents.slots, &built.objects.slots}) {
        for (const auto& slot : list->children()) {
            EXPECT_FALSE(slot->active()) << slot->name();
            ASSERT_NE(slot->getComponent<Label>(), nullptr);
        }
    }
    EXPECT_EQ(built.talents.hint.text(), "还没有学会任何技能");
    EXPECT_EQ(built.objects.hint.text(), "还没有找到任何神器");
}

TEST(CollectionPanelsOpen, ToggleOpensAndCloseButtonCloses) {
    CollectionsFixture lists;
    auto& built = lists.built();
    for (CollectionPanels::List* list : {&built.talents, &built.objects}) {
        CollectionPanels::toggle(list->panel);
        lists.harness().frame();
        EXPECT_TRUE(list->panel.activeInHierarchy());
        EXPECT_TRUE(list->close.press());
        lists.harness().frame();
        EXPECT_FALSE(list->panel.active());
        // Two toggles with no frame between them must cancel out, so toggle() has to flip the
        // panel's state at once and not at the next update.
        CollectionPanels::toggle(list->panel);
        CollectionPanels::toggle(list->panel);
        EXPECT_FALSE(list->panel.active());
    }
}

TEST(CollectionPanelsOpen, OpenPanelBlocksTheBoardBehindIt) {
    CollectionsFixture lists;
    Object& panel = lists.built().talents.panel;
    CollectionPanels::toggle(panel);
    lists.harness().frame();
    // Blocking is checked by area: the panel spans 960 by 640 from the origin, leaving no gap at
    // the edges through which the board could be reached.
    const Rect rect = panel.worldRect();
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.w, 960);
    EXPECT_EQ(rect.h, 640);
}

TEST(CollectionPanelsHint, ShownExactlyWhileNoSlotIs) {
    CollectionsFixture lists;
    auto& built = lists.built();
    // Both panels are opened first because activeInHierarchy() is false under a closed parent,
    // whatever the hint's own state is.
    CollectionPanels::toggle(built.talents.panel);
    CollectionPanels::toggle(built.objects.panel);
    lists.harness().frame();
    EXPECT_TRUE(built.talents.hint.object().activeInHierarchy());
    EXPECT_TRUE(built.objects.hint.object().activeInHierarchy());

    lists.record().setFame(100);
    // The result is asserted because the hint would rightly stay if nothing had been added, and
    // the check after the frame would then point at the wrong part.
    ASSERT_EQ(lists.talents().addSkill("暴击"), "暴击");
    lists.harness().frame();
    EXPECT_FALSE(built.talents.hint.object().activeInHierarchy());
    // The other hint stays, which shows that each list looks at its own slots only.
    EXPECT_TRUE(built.objects.hint.object().activeInHierarchy());

    ASSERT_EQ(lists.objects().addArtifact("魔戒"), "魔戒");
    lists.harness().frame();
    EXPECT_FALSE(built.objects.hint.object().activeInHierarchy());
}

TEST(CollectionPanelsHint, RightOnOpeningAListLoadedFromTheStore) {
    auto store = Store::inMemory();
    // Stored before the fixture builds the lists, so the artifact arrives by loading and not
    // through addArtifact(). The talents list has nothing stored and serves as the opposite case.
    store->setString("OBJECTS0", "魔戒");
    CollectionsFixture lists(std::move(store));
    auto& built = lists.built();
    // Opened from code after the frame's updates: the hint is right before any update.
    CollectionPanels::toggle(built.objects.panel);
    CollectionPanels::toggle(built.talents.panel);
    EXPECT_FALSE(built.objects.hint.object().activeInHierarchy());
    EXPECT_TRUE(built.talents.hint.object().activeInHierarchy());
}

// Measured with the headless estimate: Chinese one font size wide, ASCII 0.55.
TEST(CollectionPanelsLayout, EverySlotTextFitsOneLineOfItsSlot) {
    CollectionsFixture lists;
    lists.record().setFame(100000);
    Object& holder = lists.harness().root().addChild("every_skill");
    Object& list = holder.addChild("every_skill_list");
    // Gives a separate list one slot for each row of the skill table, so that all skills can be
    // held at once whatever the number of slots in the real panel. The slots start inactive, like
    // those of the built panel.
    for (std::size_t i = 0; i < GameTables::instance().skills.rows.size(); ++i) {
        list.addChild("skill_" + std::to_string(i)).addComponent<Label>().object().setActive(false);
    }
    Skills& every = holder.addComponent<Skills>(lists.rng());
    // These links are set by hand because this Skills component is not made by
    // CollectionPanels::build(), and they have to be in place before the first addSkill() below.
    every.heroRecord = &lists.record();
    every.container = &list;

    const EstimateTextMeasurer measurer;
    const Object& talentSlot = *lists.built().talents.slots.children().front();
    const TextStyle talentStyle = talentSlot.getComponent<Label>()->style();
    const Vec2 talentSize = talentSlot.size();
    for (const SkillRow& skill : GameTables::instance().skills.rows) {
        ASSERT_EQ(every.addSkill(skill.name), skill.name);
    }
    for (const auto& slot : list.children()) {
        const std::string& text = slot->getComponent<Label>()->text();
        // The slot's width is given as the limit for wrapping, so a text that is too long may come
        // back taller instead of wider; that is why both sizes are checked.
        const Vec2 size = measurer.measure(text, talentStyle, talentSize.x);
        EXPECT_LE(size.x, talentSize.x) << text;
        EXPECT_LE(size.y, talentSize.y) << text;
    }
    const Object& objectSlot = *lists.built().objects.slots.children().front();
    const TextStyle objectStyle = objectSlot.getComponent<Label>()->style();
    // The rows are picked by position, so an item inserted before them in the table shifts this
    // range to other names.
    for (std::size_t i = 32; i <= 36; ++i) {
        const std::string& name = GameTables::instance().items.rows[i].name;
        EXPECT_LE(measurer.measure(name, objectStyle, objectSlot.size().x).x, objectSlot.size().x);
    }
    for (const Label* hint : {&lists.built().talents.hint, &lists.built().objects.hint}) {
        EXPECT_LE(measurer.measure(hint->text(), hint->style(), hint->object().size().x).x,
                  hint->object().size().x);
    }
}

TEST(CollectionPanelsLayout, SlotsLieInsideTheirBox) {
    CollectionsFixture lists;
    for (const CollectionPanels::List* list : {&lists.built().talents, &lists.built().objects}) {
        // The box is the parent of the slot container. World rectangles are used so that objects
        // at different depths of the tree can be compared directly.
        const Rect box = list->slots.parent()->worldRect();
        for (const auto& slot : list->slots.children()) {
            const Rect r = slot->worldRect();
            EXPECT_GE(r.x, box.x) << slot->name();
            EXPECT_GE(r.y, box.y) << slot->name();
            EXPECT_LE(r.x + r.w, box.x + box.w) << slot->name();
            EXPECT_LE(r.y + r.h, box.y + box.h) << slot->name();
        }
        const Rect close = list->close.object().worldRect();
        EXPECT_LE(close.y + close.h, box.y + box.h);
        // The button begins where the slot container ends or beyond and finishes within the box,
        // so it cannot overlap the container.
        EXPECT_GE(close.y, list->slots.worldRect().y + list->slots.worldRect().h);
    }
}
