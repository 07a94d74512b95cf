/*
 * Drives keyboard focus through whole frames of a test harness and reads back where it lands. The
 * fixture builds a board of buttons plus a closed modal panel. Its helpers then feed key and
 * pointer events into frames, and the tests look at three results: the name of the focused button,
 * the names of the buttons clicked, and the keys that reached the world's own listener. A key
 * should show up as a focus move, a click or a screen key, so many tests check that the other
 * lists stayed empty.
 */
#include "engine/scene/KeyboardFocus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backends/headless/NullRenderer.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "support/Harness.h"

namespace {

// Remembers the outlines drawn, where the focus ring is one.
class OutlineRecorder : public NullRenderer {
public:
    // Keeps the rectangle and thickness in call order, so the last entry is the outline drawn on
    // top of the earlier ones.
    void outlineRect(const Rect& rect, Color, float thickness) override {
        outlines.push_back({rect, thickness});
    }
    struct Outline {
        Rect rect;
        float thickness;
    };
    std::vector<Outline> outlines;
};

// Two rows of buttons and a third inside a clipping strip, made in an order that is not
// the reading order; a hidden and a disabled button in the second row, and one scrolled
// out of its strip, none of which can take the focus:
//
//   a        b        c
//   d    (hidden) (off)   e        (e a little lower and shorter: still the same row)
//   inside
//   ---- clip ----
//   scrolled
class KeyboardFocusTest : public testing::Test {
protected:
    void SetUp() override {
        // Hears the keys that neither the focus nor an open panel has taken, which is how the
        // tests tell a consumed key from one passed on.
        h.world().onKey.add([this](Key key) { screenKeys.push_back(key); });
        add(h.root(), "c", {400, 0, 100, 40});
        // The top is 5 lower than that of "d" but the height is 10 less, so both centres lie at y
        // = 120 and the two count as one row.
        add(h.root(), "e", {400, 105, 100, 30});
        add(h.root(), "a", {0, 0, 100, 40});
        add(h.root(), "hidden", {200, 100, 60, 40}).object().setActive(false);
        add(h.root(), "off", {300, 100, 60, 40}).setInteractable(false);
        add(h.root(), "b", {200, 0, 100, 40});
        add(h.root(), "d", {0, 100, 100, 40});
        Object& strip = h.root().addChild("strip");
        // The strip spans y 300 to 400. "inside" lands at 320 to 360, within it, while "scrolled"
        // lands at 450 to 490, wholly below the clip.
        strip.setPosition({0, 300});
        strip.setSize({200, 100});
        strip.setClipsChildren(true);
        add(strip, "inside", {0, 20, 100, 40});
        add(strip, "scrolled", {0, 150, 100, 40});

        Object& panel = h.root().addChild("panel");
        panel.setSize({960, 640});
        panel.addComponent<Image>().setBlocksPointer(true);
        panel.addComponent<Modal>();
        // Added before "ok" though it stands to its right, so walking the panel also shows that
        // position decides the order, not creation.
        add(panel, "cancel", {500, 300, 100, 40});
        add(panel, "ok", {300, 300, 100, 40});
        panel.setActive(false);
        h.frame();
    }

    // The listener copies the name because the parameter is a reference that may be gone by the
    // time of a click. The map keeps plain pointers to buttons owned by their objects, so an entry
    // must not be used once its object is destroyed.
    Button& add(Object& parent, const std::string& name, Rect rect) {
        Object& object = parent.addChild(name);
        object.setPosition({rect.x, rect.y});
        object.setSize({rect.w, rect.h});
        Button& button = object.addComponent<Button>();
        button.onClick.add([this, name] { clicks.push_back(name); });
        buttons[name] = &button;
        return button;
    }

    void key(Key pressed) { h.frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, pressed}}); }
    // Press and release at one point within a single frame make a complete click.
    void click(Vec2 at) {
        h.frame(1.0 / 60, {{InputEvent::Kind::PointerDown, at}, {InputEvent::Kind::PointerUp, at}});
    }
    std::string focused() {
        const Button* button = h.world().focus().focused(h.world());
        return button != nullptr ? button->object().name() : "none";
    }
    // Notes the focus after each press, so the starting position is not in the result.
    std::vector<std::string> walk(Key pressed, int times) {
        std::vector<std::string> seen;
        for (int i = 0; i < times; ++i) {
            key(pressed);
            seen.push_back(focused());
        }
        return seen;
    }
    // Tabs on from wherever the focus is now, and sends no key if it is already there. The board
    // has six stops, so ten presses are enough to come round to any of them. A failed assertion
    // here leaves only this helper, and the calling test carries on.
    void focusOn(const std::string& name) {
        for (int i = 0; i < 10 && focused() != name; ++i) {
            key(Key::Tab);
        }
        ASSERT_EQ(focused(), name);
    }

    Harness h;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
    std::vector<Key> screenKeys;
};

TEST_F(KeyboardFocusTest, TabWalksTheButtonsInReadingOrderAndWrapsRound) {
    EXPECT_EQ(focused(), "none");
    // Six buttons can take the focus, so the seventh press is the one that wraps. The walk back
    // then starts from "a" and wraps the other way at once.
    EXPECT_EQ(walk(Key::Tab, 7),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "inside", "a"}));
    EXPECT_EQ(walk(Key::BackTab, 3), (std::vector<std::string>{"inside", "e", "d"}));
    EXPECT_TRUE(screenKeys.empty()) << "the focus keys are the focus's own";
    EXPECT_TRUE(clicks.empty()) << "moving the focus presses nothing";
}

TEST_F(KeyboardFocusTest, ShiftTabFromNowhereStartsAtTheLast) {
    EXPECT_EQ(walk(Key::BackTab, 2), (std::vector<std::string>{"inside", "e"}));
}

TEST_F(KeyboardFocusTest, ArrowsStepToTheNearestButtonOnTheirSideAndWrapRound) {
    struct Case {
        const char* from;
        Key arrow;
        const char* to;
    };
    // The cases share one fixture, each starting from where the last one left the focus. In the
    // final one the centre of "b" is at x = 250, with "d" at 50 and "e" at 450: both are 200 away
    // in the same row, so reading order settles it.
    const std::vector<Case> cases = {
        {"a", Key::Right, "b"},
        {"b", Key::Right, "c"},
        {"c", Key::Right, "a"},  // the row's end wraps to its start
        {"a", Key::Left, "c"},   // and its start to its end
        {"a", Key::Down, "d"},
        {"d", Key::Down, "inside"},
        {"inside", Key::Down, "a"},  // the column's foot wraps to its head
        {"d", Key::Up, "a"},
        {"c", Key::Down, "e"},
        {"e", Key::Left, "d"},  // past the hidden and the disabled button
        {"e", Key::Up, "c"},
        {"b", Key::Down, "d"},  // two as near: the earlier in reading order
    };
    for (const Case& c : cases) {
        focusOn(c.from);
        key(c.arrow);
        EXPECT_EQ(focused(), c.to) << c.from << " " << keyScriptName(c.arrow);
    }
}

TEST_F(KeyboardFocusTest, AnArrowFromNowhereTakesTheFirstOrTheLast) {
    key(Key::Down);
    EXPECT_EQ(focused(), "a");
    // The point lies outside all the buttons, so the press clicks nothing and merely drops the
    // focus, putting the next arrow back to starting from nowhere.
    click({900, 600});
    key(Key::Up);
    EXPECT_EQ(focused(), "inside");
}

TEST_F(KeyboardFocusTest, EnterOrSpacePressTheFocusedButtonElseReachTheScreen) {
    key(Key::Enter);
    key(Key::Space);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(screenKeys, (std::vector<Key>{Key::Enter, Key::Space}));

    // Reached with Tab presses, which the screen never hears, so the count of two screen keys
    // below still stands for the first Enter and Space.
    focusOn("b");
    key(Key::Enter);
    key(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(screenKeys.size(), 2u) << "a press of the focus is not the screen's";
    key(Key::Digit1);
    EXPECT_EQ(screenKeys.back(), Key::Digit1) << "every other key is the screen's as before";
}

TEST_F(KeyboardFocusTest, APointerPressEndsTheFocus) {
    focusOn("c");
    click({900, 600});
    EXPECT_EQ(focused(), "none");
    key(Key::Enter);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(screenKeys, std::vector<Key>{Key::Enter});
}

TEST_F(KeyboardFocusTest, AnOpenPanelKeepsTheFocusInsideItAndGivesItBackWhenClosed) {
    focusOn("b");
    Object& panel = *h.root().find("panel");
    panel.setActive(true);
    h.frame();
    EXPECT_EQ(focused(), "none") << "nothing under the panel shows the focus";
    key(Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "nor takes a press";
    EXPECT_EQ(walk(Key::Tab, 3), (std::vector<std::string>{"ok", "cancel", "ok"}));
    // The walk ended on "ok", and "cancel" is the button to its right. Arrows stay within the
    // panel just as Tab does.
    key(Key::Right);
    EXPECT_EQ(focused(), "cancel");
    key(Key::Space);
    EXPECT_EQ(clicks, std::vector<std::string>{"cancel"});

    // The focus is on "cancel" as the panel closes. The next Tab therefore goes to the first
    // button of the board and does not resume from "b".
    panel.setActive(false);
    h.frame();
    key(Key::Tab);
    EXPECT_EQ(focused(), "a") << "the focus left inside the closed panel starts over";
}

TEST_F(KeyboardFocusTest, AFocusedButtonHiddenDisabledOrDestroyedLetsTheKeysGoBack) {
    focusOn("d");
    // Takes effect without a frame in between: the focus is judged when asked for, and the button
    // is remembered while it cannot hold it.
    buttons["d"]->setInteractable(false);
    EXPECT_EQ(focused(), "none");
    key(Key::Enter);
    EXPECT_EQ(screenKeys, std::vector<Key>{Key::Enter});
    buttons["d"]->setInteractable(true);
    EXPECT_EQ(focused(), "d") << "able again, it has the focus again";

    buttons["d"]->object().setActive(false);
    EXPECT_EQ(focused(), "none");
    buttons["d"]->object().setActive(true);

    // Unlike hiding or disabling, this is final: the next Tab starts over at "a", where from a
    // remembered "d" it would have gone to "e".
    buttons["d"]->object().destroy();
    h.frame();
    EXPECT_EQ(focused(), "none");
    key(Key::Tab);
    EXPECT_EQ(focused(), "a");
}

TEST_F(KeyboardFocusTest, TheFocusedButtonIsRingedOverEverything) {
    // A first render with nothing focused counts the outlines the screen draws by itself, so the
    // ring must be exactly one more, and the last.
    OutlineRecorder plain;
    h.world().render(plain, {});
    focusOn("e");
    OutlineRecorder ringed;
    h.world().render(ringed, {});
    ASSERT_EQ(ringed.outlines.size(), plain.outlines.size() + 1);
    const Rect ring = ringed.outlines.back().rect;
    const Rect button = buttons["e"]->object().worldRect();
    // The ring must stand clear of the button on all four sides. For "e" that means starting left
    // of x = 400 and ending right of x = 500.
    EXPECT_LT(ring.x, button.x);
    EXPECT_LT(ring.y, button.y);
    EXPECT_GT(ring.x + ring.w, button.x + button.w);
    EXPECT_GT(ring.y + ring.h, button.y + button.h);
}

}  // namespace
