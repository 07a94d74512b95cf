#include "ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "support/Harness.h"

namespace {

// The registry tells its screen when it becomes the shown one and when it goes, so what
// lives outside the screen (the floating messages) never points at a destroyed screen.
TEST(ScreenRegistry, RaisesShownOnceItWakesAndGoneWhenDestroyed) {
    Harness harness;
    std::vector<const char*> raised;
    ScreenRegistry* seen = nullptr;
    {
        // Built hidden, as the loading screen builds the game screen, and shown after.
        Object& object = harness.root().addChild("UIContainer");
        object.setActive(false);
        ScreenRegistry& registry = object.addComponent<ScreenRegistry>();
        registry.onShown.add([&](ScreenRegistry& shown) {
            raised.push_back("shown");
            seen = &shown;
        });
        registry.onGone.add([&] { raised.push_back("gone"); });
        EXPECT_TRUE(raised.empty());
        object.setActive(true);
        harness.frame();
        EXPECT_EQ(raised, std::vector<const char*>{"shown"});
        EXPECT_EQ(seen, &registry);
        EXPECT_EQ(ScreenRegistry::find(), &registry);
        object.destroy();
        harness.frame();
    }
    EXPECT_EQ(raised, (std::vector<const char*>{"shown", "gone"}));
    EXPECT_EQ(ScreenRegistry::find(), nullptr);
}

}  // namespace
