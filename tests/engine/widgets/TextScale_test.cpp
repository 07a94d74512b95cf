#include "engine/widgets/TextScale.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

// The harness measures a text as half its font size wide per byte and one size high, and
// a grown text keeps 2 units free on each side of its box.
class TextScaleTest : public ::testing::Test {
protected:
    Label& labelIn(Object& parent, const std::string& text, Vec2 box, float fontSize = 16) {
        Object& object = parent.addChild("label");
        object.setSize(box);
        TextStyle style;
        style.fontSize = fontSize;
        return object.addComponent<Label>(text, style);
    }

    Harness harness;
    Object& scaled = harness.root().addChild("scaled");
    TextScale& scale = scaled.addComponent<TextScale>();
};

TEST_F(TextScaleTest, ATextWithRoomTakesTheWholeFactor) {
    Label& label = labelIn(scaled, "ab", {200, 40});
    for (const float factor : {1.25f, 1.5f, 1.0f}) {
        scale.setFactor(factor);
        EXPECT_FLOAT_EQ(label.shownStyle().fontSize, 16 * factor);
    }
    EXPECT_FLOAT_EQ(label.style().fontSize, 16) << "the own style stays";
}

TEST_F(TextScaleTest, ALineThatWouldOverflowShrinksBackOnlyAsFarAsItsBoxNeeds) {
    const struct {
        const char* what;
        std::string text;
        Vec2 box;
        bool autoHeight;
        float shown;
    } cases[] = {
        // 10 bytes in 96 units of width: 19.2 at most.
        {"too wide", "abcdefghij", {100, 40}, false, 19.2f},
        // One line 20 high at most.
        {"too high", "ab", {200, 20}, false, 20},
        // A height that follows the text does not hold it back.
        {"auto height", "ab", {200, 20}, true, 24},
        // 30 bytes are too wide already at 16: never below the own size.
        {"too wide at its own size", std::string(30, 'a'), {100, 40}, false, 16},
    };
    for (const auto& c : cases) {
        Label& label = labelIn(scaled, c.text, c.box);
        label.setAutoHeight(c.autoHeight);
        scale.setFactor(1.5f);
        EXPECT_NEAR(label.shownStyle().fontSize, c.shown, 0.1f) << c.what;
        EXPECT_LE(label.shownStyle().fontSize, c.shown) << c.what;
        scale.setFactor(1);
    }
}

TEST_F(TextScaleTest, LabelsHiddenOrShownLaterTakeTheFactorAndOthersKeepTheirSize) {
    Object& hidden = scaled.addChild("hidden");
    hidden.setActive(false);
    Label& inHidden = labelIn(hidden, "ab", {200, 40});
    Label& outside = labelIn(harness.root(), "ab", {200, 40});
    scale.setFactor(1.5f);
    Label& later = labelIn(scaled, "ab", {200, 40});
    EXPECT_FLOAT_EQ(inHidden.shownStyle().fontSize, 24);
    EXPECT_FLOAT_EQ(later.shownStyle().fontSize, 24);
    EXPECT_FLOAT_EQ(outside.shownStyle().fontSize, 16);
}

TEST_F(TextScaleTest, AScaleFurtherDownKeepsItsOwnFactorForItsPart) {
    Object& own = scaled.addChild("own");
    own.setSize({200, 40});
    own.addComponent<TextScale>();
    Label& inOwn = own.addComponent<Label>("ab", TextStyle{});
    Label& underIt = labelIn(own, "ab", {200, 40});
    scale.setFactor(1.5f);
    EXPECT_FLOAT_EQ(inOwn.shownStyle().fontSize, TextStyle{}.fontSize);
    EXPECT_FLOAT_EQ(underIt.shownStyle().fontSize, 16);
    Label& later = labelIn(own, "ab", {200, 40});
    EXPECT_FLOAT_EQ(later.shownStyle().fontSize, 16);
}

TEST_F(TextScaleTest, AChangeRefitsAnAutomaticHeightAtOnce) {
    Label& label = labelIn(scaled, "ab", {200, 10});
    label.setAutoHeight(true);
    EXPECT_FLOAT_EQ(label.object().size().y, 16);
    scale.setFactor(1.25f);
    EXPECT_FLOAT_EQ(label.object().size().y, 20);
}

}  // namespace
