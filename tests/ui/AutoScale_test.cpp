/*
 * Runs the scaling component on a harness object and checks the scale it leaves there. The helper
 * gives the scaler a fixed screen size through a callback and sets its flags before the first
 * frame, because the scale is read only after frames have run. The last case calls the scaler
 * directly and compares what reaches a label and the log.
 */
#include "ui/AutoScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

struct Flags {
    bool x;
    bool y;
};

AutoScale& scalerOn(Object& object, Vec2 screen, Flags flags) {
    AutoScale& scaler = object.addComponent<AutoScale>([screen] { return screen; });
    scaler.canScaleX = flags.x;
    scaler.canScaleY = flags.y;
    return scaler;
}

// 1920 / 1080 is 1.7778 and 960 / 640 is 1.5, so x becomes 1.7778 / 1.5 = 1.1851852; 1024 x 768
// gives 1.3333 / 1.5, a shrink.
TEST(AutoScale, StretchesByScreenAspectOverDesignAspect) {
    struct Case {
        Vec2 screen;
        Vec2 design;
        float factor;
    };
    for (const Case& c :
         {Case{{1920, 1080}, {960, 640}, 1.1851852f}, Case{{2400, 1080}, {960, 640}, 1.4814815f},
          Case{{960, 640}, {960, 640}, 1}, Case{{1280, 720}, {1280, 720}, 1},
          Case{{1024, 768}, {960, 640}, 0.8888889f}}) {
        Harness h;
        Object& object = h.root().addChild("background");
        object.setScale({0.5f, 2});
        AutoScale& scaler = scalerOn(object, c.screen, {true, false});
        scaler.gameWidth = c.design.x;
        scaler.gameHeight = c.design.y;
        h.frame();
        EXPECT_FLOAT_EQ(object.scale().x, c.factor) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(object.scale().y, 2);
    }
}

TEST(AutoScale, WithBothFlagsOnlyTheHeightIsScaled) {
    struct Case {
        Flags flags;
        Vec2 expected;
    };
    constexpr float kPhone = 1.1851852f;
    for (const Case& c : {Case{{true, false}, {kPhone, 2}}, Case{{false, true}, {0.5f, kPhone}},
                          Case{{true, true}, {0.5f, kPhone}}, Case{{false, false}, {0.5f, 2}}}) {
        Harness h;
        Object& object = h.root().addChild("background");
        object.setScale({0.5f, 2});
        scalerOn(object, {1920, 1080}, c.flags);
        // A second frame must leave the same values: the factor replaces the old scale and does
        // not build up.
        h.frames(2);
        EXPECT_FLOAT_EQ(object.scale().x, c.expected.x) << c.flags.x << c.flags.y;
        EXPECT_FLOAT_EQ(object.scale().y, c.expected.y) << c.flags.x << c.flags.y;
    }
}

TEST(AutoScale, AScaledObjectDoesNotKeepTheScreenRedrawing) {
    Harness h;
    Object& object = h.root().addChild("background");
    scalerOn(object, {1920, 1080}, {true, false});
    h.frame();
    // The first frame sets the scale, so the mark is cleared after it and only the later,
    // unchanged frames count.
    h.world().clearDirty();
    h.frames(3);
    EXPECT_FALSE(h.world().dirty());
}

TEST(AutoScale, PrintScreenWritesTheSizeToDebugTextAndTheLog) {
    Harness h;
    Label& debug = h.root().addChild("panel").addChild("DebugText").addComponent<Label>("");
    AutoScale& scaler = scalerOn(h.root().addChild("background"), {1920, 1080}, {true, false});
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    scaler.printScreen();
    // The sink refers to the local lines, so it is removed before they go out of scope.
    Log::setSink({});
    EXPECT_EQ(debug.text(), "width:1920,height:1080");
    EXPECT_EQ(lines, std::vector<std::string>{"width:1920,height:1080"});
}

}  // namespace
