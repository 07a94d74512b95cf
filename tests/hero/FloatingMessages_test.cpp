/*
 * Checks the life of the short messages that float up over the game: a prefab builds a hidden
 * template, showing it attaches a live copy to a place, and frames then raise it until its
 * countdown removes it. The configured prefabs and place, and the instance pointer, are static and
 * so shared by all tests in the process. The fixture therefore clears the configuration and the
 * log sink when it ends. Registration as the instance happens in a message's first frame, so tests
 * run a frame between showing a message and reading that pointer.
 */
#include "hero/FloatingMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"
#include "support/TestGame.h"
#include "time/Countdown.h"

namespace {

// The distance a message moves up in one frame; y falls as it rises, so 30 frames take 18 off it.
constexpr float kRise = 0.6f;

Vec2 centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

class FloatingMessagesTest : public ::testing::Test {
protected:
    FloatingMessagesTest() : parent(h.root().addChild("msg_parent")) {
        parent.setPosition({270, 300});
        parent.setSize({420, 44});
    }
    // Runs before the members are destroyed, so the static place pointer is dropped while the
    // parent it refers to still exists.
    ~FloatingMessagesTest() override {
        FloatingMessages::configure(nullptr, nullptr);
        Log::setSink({});
    }

    // Compares addresses without dereferencing the argument, so it may be asked about a message
    // that has already been freed.
    bool onScreen(const Object* message) const {
        return std::any_of(parent.children().begin(), parent.children().end(),
                           [&](const auto& child) { return child.get() == message; });
    }
    static std::string textOf(Object& message) {
        return message.getComponent<FloatingMessages>()->text->text();
    }
    static Countdown& countdownOf(Object& message) { return *message.getComponent<Countdown>(); }

    // Has to be declared before parent, which is initialised from this harness's tree.
    Harness h;
    Object& parent;
};

TEST_F(FloatingMessagesTest, ShownMessageIsLiveWithItsTextCentredOnTheParentAtScaleOne) {
    Object& area = h.root().addChild("area");
    area.setPosition({100, 50});
    Object& place = area.addChild("place");
    place.setPosition({170, 250});
    place.setSize({200, 100});
    const MessagePrefab standard = FloatingMessages::standardPrefab(kRise, 1.5f);
    // A template that was saved scaled and off the origin must not carry that over.
    const MessagePrefab scaled = [&] {
        // A MessagePrefab is a callable that returns a newly built object, so one prefab can be
        // wrapped by another that alters the result.
        auto made = standard();
        made->setScale({3, 3});
        made->setPosition({77, 88});
        return made;
    };

    // The message is 420 wide and the place 200, so a centred message reaches 110 past each side.
    // World rectangles are compared because the place sits inside an area that is itself moved.
    Object& message = FloatingMessages::showWithPrefab(scaled, "钻石不够", place);

    EXPECT_EQ(message.parent(), &place);
    EXPECT_TRUE(message.activeInHierarchy());
    EXPECT_EQ(textOf(message), "钻石不够");
    EXPECT_TRUE(countdownOf(message).isLive());
    EXPECT_FLOAT_EQ(message.scale().x, 1);
    EXPECT_FLOAT_EQ(message.scale().y, 1);
    const Rect own = message.worldRect();
    EXPECT_FLOAT_EQ(own.w, 420);
    EXPECT_FLOAT_EQ(centre(own).x, centre(place.worldRect()).x);
    EXPECT_FLOAT_EQ(centre(own).y, centre(place.worldRect()).y);
}

TEST_F(FloatingMessagesTest, TemplateStaysHiddenUntilShown) {
    // The first call returns the prefab and the second builds a template from it, without
    // attaching it to a place.
    auto made = FloatingMessages::standardPrefab()();
    EXPECT_FALSE(made->active());
    EXPECT_FALSE(made->getComponent<Countdown>()->enabled());
    ASSERT_NE(made->getComponent<FloatingMessages>()->text, nullptr);
}

TEST_F(FloatingMessagesTest, LifetimeFollowsTheDisplayTime) {
    struct Case {
        float templateSeconds;
        float callerSeconds;  // 0: left as the template has it
        double expectedSeconds;
    };
    for (const Case& c :
         {Case{1.0f, 0, 1.0}, Case{1.5f, 0, 1.5}, Case{1.5f, 2.0f, 2.0}, Case{1.5f, 5.0f, 5.0}}) {
        // A fresh harness for each case keeps the frames and messages of one from reaching the
        // next.
        Harness run;
        Object& place = run.root().addChild("place");
        Object& message = FloatingMessages::showWithPrefab(
            FloatingMessages::standardPrefab(kRise, c.templateSeconds), "升级成功", place);
        if (c.callerSeconds > 0) {
            // Set before the first frame runs, so the caller's time replaces the template's whole
            // time rather than what is left of it.
            countdownOf(message).setTimeBeforeDisable(c.callerSeconds);
        }
        // At 60 frames a second, 1.5 s is 90 frames: the message must still be there after 87 and
        // be gone by 92. The gap leaves room for the exact frame on which the countdown ends.
        const int frames = static_cast<int>(c.expectedSeconds * 60);
        run.frames(frames - 3);
        EXPECT_EQ(place.children().size(), 1u) << "expected " << c.expectedSeconds << " s";
        run.frames(5);
        EXPECT_TRUE(place.children().empty()) << "expected " << c.expectedSeconds << " s";
    }
}

TEST_F(FloatingMessagesTest, MessagesOfOneFrameStartTogetherRiseTogetherAndExpireApart) {
    const MessagePrefab prefab = FloatingMessages::standardPrefab(kRise, 1.5f);
    Object& first = FloatingMessages::showWithPrefab(prefab, "精力不够", parent);
    Object& second = FloatingMessages::showWithPrefab(prefab, "钻石不够", parent);
    countdownOf(second).setTimeBeforeDisable(2);
    // Read before any frame runs. Both messages start at the same point; the later one is not
    // stacked below the first.
    const float startY = first.position().y;
    EXPECT_FLOAT_EQ(second.position().x, first.position().x);
    EXPECT_FLOAT_EQ(second.position().y, startY);

    h.frames(30);
    EXPECT_NEAR(first.position().y, startY - 30 * kRise, 1e-3);
    EXPECT_FLOAT_EQ(second.position().y, first.position().y);

    // 96 frames in all: past the first message's 1.5 s but within the second's 2 s. By then the
    // second has risen 57.6, so losing its neighbour has not disturbed it.
    h.frames(66);  // 1.6 s
    EXPECT_FALSE(onScreen(&first));
    ASSERT_TRUE(onScreen(&second));
    EXPECT_NEAR(second.position().y, startY - 96 * kRise, 1e-3);

    h.frames(30);  // 2.1 s
    EXPECT_FALSE(onScreen(&second));
}

TEST_F(FloatingMessagesTest, InstanceIsTheFirstStartedUntilItIsDestroyed) {
    // Ten seconds is far longer than this test runs, so no message expires by itself and changes
    // the instance.
    const MessagePrefab prefab = FloatingMessages::standardPrefab(kRise, 10);
    Object& first = FloatingMessages::showWithPrefab(prefab, "一", parent);
    EXPECT_EQ(FloatingMessages::instance, nullptr) << "registers when it starts, not before";
    h.frame();
    EXPECT_EQ(FloatingMessages::instance, first.getComponent<FloatingMessages>());

    // A later message must not take the pointer while the first is alive.
    FloatingMessages::showWithPrefab(prefab, "二", parent);
    h.frame();
    EXPECT_EQ(FloatingMessages::instance, first.getComponent<FloatingMessages>());

    // Destroyed but not yet freed when the third one starts in the same frame.
    first.getComponent<FloatingMessages>()->destroyMessage();
    Object& third = FloatingMessages::showWithPrefab(prefab, "三", parent);
    h.frame();
    EXPECT_EQ(FloatingMessages::instance, third.getComponent<FloatingMessages>());
    EXPECT_FALSE(onScreen(&first));
}

// Half a second is 30 frames, so 40 more see the message freed. No other message is there to take
// over the pointer, so it has to be reset to null rather than left pointing at freed memory.
TEST_F(FloatingMessagesTest, FreedInstanceClearsItself) {
    FloatingMessages::showWithPrefab(FloatingMessages::standardPrefab(kRise, 0.5f), "一", parent);
    h.frame();
    ASSERT_NE(FloatingMessages::instance, nullptr);
    h.frames(40);
    EXPECT_TRUE(parent.children().empty());
    EXPECT_EQ(FloatingMessages::instance, nullptr);
}

TEST_F(FloatingMessagesTest, ShowUsesTheConfiguredTemplateAndPlaceEvenAfterItsInstanceIsGone) {
    FloatingMessages::configure(FloatingMessages::standardPrefab(kRise, 1.5f), &parent);
    Object* first = FloatingMessages::show("金币不足");
    ASSERT_NE(first, nullptr);
    h.frame();
    ASSERT_EQ(FloatingMessages::instance, first->getComponent<FloatingMessages>());

    // Ending the current message must leave the configured prefab and place alone, since the next
    // show call depends on them and not on a living instance.
    FloatingMessages::instance->destroyMessage();
    h.frame();
    ASSERT_TRUE(parent.children().empty());

    Object* second = FloatingMessages::show("钻石不够");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), &parent);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(textOf(*second), "钻石不够");
    h.frame();
    EXPECT_EQ(FloatingMessages::instance, second->getComponent<FloatingMessages>());
}

TEST_F(FloatingMessagesTest, ShowWithoutConfigurationOnlyLogs) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    FloatingMessages::configure(FloatingMessages::standardPrefab(), &parent);
    // Configuring with nulls has to undo the valid configuration just made.
    FloatingMessages::configure(nullptr, nullptr);

    EXPECT_EQ(FloatingMessages::show("精力不够"), nullptr);
    // The sink was set before both configure calls, so exactly one line also means that neither of
    // them logged.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(parent.children().empty());
}

// Builds its own world with EstimateTextMeasurer because the long text has to wrap. No frame is
// run, so the sizes must be right as soon as showWithPrefab returns.
TEST(FloatingMessagesLayout, WrappedTextGrowsTheBoxWhichStaysCentred) {
    GameTime time;
    EstimateTextMeasurer measurer;
    World world("game", time, measurer);
    world.setRunning(true);
    Object& place = world.root().addChild("msg_parent");
    place.setPosition({270, 300});
    place.setSize({420, 44});
    const MessagePrefab prefab = FloatingMessages::standardPrefab();

    Object& shortOne = FloatingMessages::showWithPrefab(prefab, "升级成功", place);
    Object& longOne = FloatingMessages::showWithPrefab(
        prefab, "存档文件已损坏，原文件另存为 save.db.corrupt-1，已开始新游戏", place);

    EXPECT_FLOAT_EQ(shortOne.size().y, 44);
    const Object& label = longOne.getComponent<FloatingMessages>()->text->object();
    EXPECT_GT(label.size().y, 44 - 16) << "two lines at least";
    // The box must reach at least to the label's lower edge, which is the label's offset within
    // the box plus its height.
    EXPECT_GE(longOne.size().y, label.position().y + label.size().y);
    EXPECT_FLOAT_EQ(longOne.size().x, 420);
    // The centre stays on the place's centre, so a taller box grows equally upwards and downwards.
    EXPECT_FLOAT_EQ(centre(longOne.worldRect()).y, centre(place.worldRect()).y);
}

}  // namespace

namespace {

TEST_F(FloatingMessagesTest, RefusalsShowInTheWarningLookAtTheSamePlace) {
    FloatingMessages::configure(
        FloatingMessages::standardPrefab(), &parent,
        FloatingMessages::standardPrefab(0.6f, 1.5f, FloatingMessages::kWarningBackground,
                                         FloatingMessages::kWarningText));
    Object* ordinary = FloatingMessages::show("升级成功");
    Object* warning = FloatingMessages::showWarning("钻石不够");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->parent(), &parent);
    EXPECT_EQ(textOf(*warning), "钻石不够");
    EXPECT_EQ(warning->getComponent<Image>()->tint(), FloatingMessages::kWarningBackground);
    // The ordinary message must keep its own tint, or the check above would not tell the two looks
    // apart.
    EXPECT_NE(ordinary->getComponent<Image>()->tint(), FloatingMessages::kWarningBackground);
    EXPECT_EQ(warning->getComponent<FloatingMessages>()->text->style().color,
              FloatingMessages::kWarningText);

    // Leaving out the third argument must also drop the warning prefab set earlier; the tint below
    // would otherwise still be the warning one.
    FloatingMessages::configure(FloatingMessages::standardPrefab(), &parent);
    Object* fallback = FloatingMessages::showWarning("金币不足");
    ASSERT_NE(fallback, nullptr) << "without a warning look a refusal still shows";
    EXPECT_EQ(fallback->getComponent<Image>()->tint(), FloatingMessages::kBackground);
}

}  // namespace

// The message place belongs to a world: a game under test that is gone takes its place
// with it, so the next one shows nothing until its own screen configures one.
TEST(FloatingMessagesPlace, AGameThatIsGoneLeavesNoPlaceToShowIn) {
    {
        TestGame game;
        Object& place = game.harness().root().addChild("msg_parent");
        FloatingMessages::configure(FloatingMessages::standardPrefab(), &place);
        // Proves the place worked while the game lived, so the nulls below come from the game's
        // end.
        ASSERT_NE(FloatingMessages::show("在场"), nullptr);
    }
    // This test has no fixture to clear the configuration, so the old place has to go with the
    // TestGame; the new harness does not set one.
    Harness next;
    EXPECT_EQ(FloatingMessages::show("已走"), nullptr);
    EXPECT_EQ(FloatingMessages::showWarning("已走"), nullptr);
}
