#include "engine/scene/PadButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/scene/StickDirections.h"

namespace {

// What a player reads in the README and the settings panel, button by button.
TEST(PadButton, EachButtonPressesTheKeyThatDoesItsJob) {
    struct Case {
        const char* name;
        Key key;
    };
    const std::vector<Case> cases = {
        {"a", Key::Enter},    // the focused button, else the dice
        {"b", Key::Escape},   // back out of a panel, 取消 on the board
        {"x", Key::BackTab},  // the focus back through every button
        {"y", Key::Tab},      // and on
        {"start", Key::F10},  // 设置
        {"back", Key::A},     // 自动
        {"up", Key::Up},     {"down", Key::Down}, {"left", Key::Left}, {"right", Key::Right},
    };
    for (const Case& c : cases) {
        const std::optional<PadButton> button = padButtonNamed(c.name);
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(padKey(*button), c.key) << c.name;
        EXPECT_STREQ(padScriptName(*button), c.name);
    }
    EXPECT_FALSE(padButtonNamed("A")) << "scripts name buttons in lower case";
    EXPECT_FALSE(padButtonNamed("select"));
}

// A stick moved through positions, and the presses it makes on the way.
TEST(StickDirections, PressesOnceEachTimeTheStickLeansPastHalfWay) {
    using Axis = StickDirections::Axis;
    struct Step {
        Axis axis;
        float position;
        std::optional<PadButton> press;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a lean right presses once while held",
         {{Axis::Horizontal, 0.2f, std::nullopt},
          {Axis::Horizontal, 0.6f, PadButton::Right},
          {Axis::Horizontal, 1.0f, std::nullopt},
          {Axis::Horizontal, 0.7f, std::nullopt}}},
        {"trembling between the thresholds presses no more",
         {{Axis::Vertical, -0.55f, PadButton::Up},
          {Axis::Vertical, -0.45f, std::nullopt},
          {Axis::Vertical, -0.55f, std::nullopt}}},
        {"back to the middle lets it press again",
         {{Axis::Vertical, 0.9f, PadButton::Down},
          {Axis::Vertical, 0.1f, std::nullopt},
          {Axis::Vertical, 0.9f, PadButton::Down}}},
        {"straight over to the other side",
         {{Axis::Horizontal, 0.9f, PadButton::Right}, {Axis::Horizontal, -0.9f, PadButton::Left}}},
        {"the two axes lean on their own",
         {{Axis::Horizontal, -0.8f, PadButton::Left},
          {Axis::Vertical, 0.8f, PadButton::Down},
          {Axis::Horizontal, -0.9f, std::nullopt}}},
    };
    for (const Case& c : cases) {
        StickDirections stick;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            EXPECT_EQ(stick.move(step.axis, step.position), step.press)
                << c.what << ", step " << i + 1;
        }
    }
}

}  // namespace
