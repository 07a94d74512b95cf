/*
 * Checks which modal panel holds the input as panels are shown, stacked, escaped, hidden and
 * destroyed. Clicks and keys go through whole harness frames, and the counters and key list show
 * whether the board, a panel or the world received them. The panel on top is known as soon as it
 * is activated, while its place among its siblings changes at the next frame, so some tests run a
 * frame between the two and others leave it out on purpose.
 */
#include "engine/scene/Modal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "support/Harness.h"

namespace {

// A button under the whole screen, and two stacked modal panels over it, each with a
// button of its own in its top-left corner.
class ModalTest : public ::testing::Test {
protected:
    // The board is made first and so lies under both panels. A click counted there means that no
    // panel stood in the way.
    void SetUp() override {
        Object& boardObject = h.root().addChild("board");
        boardObject.setSize({960, 640});
        board = &boardObject.addComponent<Button>();
        board->onClick.add([this] { ++boardClicks; });
        h.world().onKey.add([this](Key key) { worldKeys.push_back(key); });
        first = &addPanel("first", firstClicks);
        second = &addPanel("second", secondClicks);
        h.frame();
    }

    // Builds a closed panel whose image stops the pointer across the full window, with a button
    // over x and y 0 to 100. The listener holds the counter by reference, so the counter must live
    // as long as clicks can still arrive.
    Modal& addPanel(const char* name, int& clicks) {
        Object& panel = h.root().addChild(name);
        panel.setSize({960, 640});
        panel.addComponent<Image>().setBlocksPointer(true);
        Modal& modal = panel.addComponent<Modal>();
        Object& inner = panel.addChild(std::string(name) + "_button");
        inner.setSize({100, 100});
        inner.addComponent<Button>().onClick.add([&clicks] { ++clicks; });
        panel.setActive(false);
        return modal;
    }

    // The tests use two points: (50, 50) falls on a panel's own button, and (500, 500) on bare
    // backdrop, or on the board when no panel is open.
    void click(Vec2 at) {
        h.frame(1.0 / 60, {{InputEvent::Kind::PointerDown, at}, {InputEvent::Kind::PointerUp, at}});
    }
    void key(Key pressed) { h.frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, pressed}}); }

    Harness h;
    Button* board = nullptr;
    Modal* first = nullptr;
    Modal* second = nullptr;
    int boardClicks = 0;
    int firstClicks = 0;
    int secondClicks = 0;
    std::vector<Key> worldKeys;
};

TEST_F(ModalTest, WithNoPanelOpenInputReachesTheScreen) {
    EXPECT_EQ(h.world().topModal(), nullptr);
    click({500, 500});
    key(Key::Space);
    EXPECT_EQ(boardClicks, 1);
    EXPECT_EQ(worldKeys, std::vector<Key>{Key::Space});
}

TEST_F(ModalTest, AnOpenPanelTakesEveryKeyAndPress) {
    // No frame is run before the panel is asked for, so being activated is enough to make it the
    // top one.
    first->object().setActive(true);
    std::vector<Key> panelKeys;
    first->onKey.add([&](Key key) { panelKeys.push_back(key); });
    EXPECT_EQ(h.world().topModal(), first);

    click({500, 500});
    key(Key::Space);
    key(Key::Digit1);
    EXPECT_EQ(boardClicks, 0) << "the backdrop covers the board";
    EXPECT_TRUE(worldKeys.empty());
    EXPECT_EQ(panelKeys, (std::vector<Key>{Key::Space, Key::Digit1}));
    EXPECT_FALSE(board->press()) << "not even a script can press under a modal panel";

    click({50, 50});
    EXPECT_EQ(firstClicks, 1);
}

// The panels' buttons cover the same corner, so one click at (50, 50) tells which panel is on top:
// just one of the two counters may move.
TEST_F(ModalTest, TheLastShownIsOnTopAndEscapeClosesOnlyIt) {
    first->object().setActive(true);
    second->object().setActive(true);
    EXPECT_EQ(h.world().topModal(), second);
    click({50, 50});
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);

    // With no escape listener the panel deactivates itself. The one beneath stays open and takes
    // the next Escape.
    key(Key::Escape);
    EXPECT_FALSE(second->object().active());
    EXPECT_TRUE(first->object().active());
    EXPECT_EQ(h.world().topModal(), first);
    click({50, 50});
    EXPECT_EQ(firstClicks, 1);

    key(Key::Escape);
    EXPECT_EQ(h.world().topModal(), nullptr);
    click({500, 500});
    EXPECT_EQ(boardClicks, 1);
}

// Built first, shown last: the panel that takes the input is the one drawn on top, and
// presses inside it reach its own button even where the other panel lies under it.
TEST_F(ModalTest, AShownPanelRisesAboveItsSiblingsAtTheFrameBoundary) {
    second->object().setActive(true);
    h.frame();
    first->object().setActive(true);
    h.frame();
    // A reference to the live list, not a copy, so the check after the last frame sees the new
    // order. The siblings began as board, first, second and now stand as board, second, first.
    const auto& children = h.root().children();
    EXPECT_EQ(children.back().get(), &first->object()) << "drawn last, over the other";
    EXPECT_EQ(children[children.size() - 2].get(), &second->object());
    click({50, 50});
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 0);

    key(Key::Escape);
    // Going off and on with no frame between still counts as being shown anew. Without the raise,
    // "second" would stay behind "first", which is closed but still in the list.
    second->object().setActive(false);
    second->object().setActive(true);
    h.frame();
    EXPECT_EQ(children.back().get(), &second->object()) << "shown again, raised again";
}

// A panel rises only among its siblings: one of a later layer (a service's full-window
// sheet over the panels' layer) stays drawn on top, so it keeps the input too.
TEST_F(ModalTest, APanelOfALaterLayerKeepsTheInputOverOneShownAfterIt) {
    Object& layer = h.root().addChild("layer");
    layer.setSize({960, 640});
    Object& innerPanel = layer.addChild("inner");
    innerPanel.setSize({960, 640});
    innerPanel.addComponent<Image>().setBlocksPointer(true);
    Modal& inner = innerPanel.addComponent<Modal>();
    innerPanel.setActive(false);
    int sheetClicks = 0;
    // Added to the root after the layer, so it is drawn over everything the layer holds, including
    // a panel raised within it.
    Modal& sheet = addPanel("sheet", sheetClicks);

    sheet.object().setActive(true);
    h.frame();
    innerPanel.setActive(true);
    EXPECT_EQ(h.world().topModal(), &sheet) << "even before the boundary";
    h.frame();
    EXPECT_EQ(h.world().topModal(), &sheet);
    click({50, 50});
    EXPECT_EQ(sheetClicks, 1);

    // Closing the sheet hands the input to the inner panel, which was open underneath all the
    // while.
    key(Key::Escape);
    EXPECT_FALSE(sheet.object().active());
    EXPECT_EQ(h.world().topModal(), &inner);
}

// Shown in the same frame, before the boundary raises them: the one shown last is on top.
TEST_F(ModalTest, APanelShownBeforeTheBoundaryIsAlreadyOnTop) {
    second->object().setActive(true);
    h.frame();
    // In the sibling order "first" still lies below "second" here, so the answer has to come from
    // the order of showing.
    first->object().setActive(true);
    EXPECT_EQ(h.world().topModal(), first);
}

TEST_F(ModalTest, AnEscapeListenerDecidesInsteadOfClosing) {
    first->object().setActive(true);
    int escapes = 0;
    // Having a listener replaces the default closing. The key is still used up, so the world does
    // not hear it either.
    first->onEscape.add([&] { ++escapes; });
    key(Key::Escape);
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(first->object().active()) << "a panel such as death cannot be escaped";
    EXPECT_TRUE(worldKeys.empty());
}

TEST_F(ModalTest, APanelHiddenWithItsParentOrDestroyedLetsGo) {
    Object& holder = h.root().addChild("holder");
    Object& nested = holder.addChild("nested");
    // This panel is never switched off, so it is open from the start without an explicit showing.
    Modal& modal = nested.addComponent<Modal>();
    h.frame();
    EXPECT_EQ(h.world().topModal(), &modal);
    // Only the parent is switched off. The panel's own flag is untouched, so what counts is
    // whether it is active together with its ancestors, and it takes the input back when the
    // parent returns.
    holder.setActive(false);
    EXPECT_EQ(h.world().topModal(), nullptr);
    holder.setActive(true);
    EXPECT_EQ(h.world().topModal(), &modal);
    holder.destroy();
    h.frame();
    EXPECT_EQ(h.world().topModal(), nullptr);
    // A scripted press is refused while a modal panel is open above the board, so its success
    // shows that the destroyed panel no longer blocks anything.
    EXPECT_TRUE(board->press());
}

}  // namespace
