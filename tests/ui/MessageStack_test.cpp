/*
 * Checks how a band object carrying a MessageStack lays out floating messages and makes them take
 * turns when they do not fit. A test sizes the band first, shows messages as its children, then
 * steps frames on the manual clock and reads back which children are live and where they stand.
 * Waiting messages are expected to be inactive children, so the live list tells shown from queued.
 * Display times are measured by counting the frames in which a message is live and dividing by 60.
 */
#include "ui/MessageStack.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "support/Harness.h"
#include "time/Countdown.h"
#include "ui/MessagePlace.h"

namespace {

// The band on the board: one compact message high.
constexpr Rect kBoardBand{270, 157, 420, MessagePlace::kMessageHeight};

// The comparisons are strict, so boxes that only share an edge do not overlap: one at y 60 and 40
// high ends at 100, and a box starting at y 100 is clear of it.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Edges may coincide here, so a message that fills its band exactly still counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A band of messages on a running world with a manual clock: frames of 1/60 s.
class MessageStackTest : public ::testing::Test {
protected:
    MessageStackTest() : band(h.root().addChild("band")) { band.addComponent<MessageStack>(); }

    void setBand(Rect rect) {
        band.setPosition({rect.x, rect.y});
        band.setSize({rect.w, rect.h});
    }
    Object& show(const std::string& text, float seconds = 1.5f) {
        return FloatingMessages::showWithPrefab(FloatingMessages::compactPrefab(seconds), text,
                                                band);
    }
    void frame() { h.frame(); }
    // Children that are destroyed or inactive are left out, which drops both expired and queued
    // messages. The rest keep the order of the band's children.
    std::vector<Object*> shown() const {
        std::vector<Object*> live;
        for (const auto& child : band.children()) {
            if (!child->destroyed() && child->activeInHierarchy()) {
                live.push_back(child.get());
            }
        }
        return live;
    }
    std::string textOf(const Object& message) const {
        return message.getComponent<FloatingMessages>()->text->text();
    }

    // Must stay declared before band: members are built in declaration order, and band refers to
    // an object made from this harness's root.
    Harness h;
    Object& band;
};

TEST_F(MessageStackTest, MessagesOfOneMomentLieApartInsideTheBandAndKeepStill) {
    setBand({270, 60, 420, MessagePlace::kMostBeside});
    Object& first = show("你倒下了，第一次无需等待，已立即复活");
    Object& second = show("时光流逝：3年 → 2年");
    Object& third = show("声望+1");
    // Read before any frame runs, so the message must already have its final y when show returns.
    const Rect firstAt = first.worldRect();
    // Looks at frames 0, 10 and so on up to 70. The last look is at about 1.17 s, inside the
    // default 1.5 s, so none of the three may have expired yet.
    for (int frame = 0; frame < 80; frame += 10) {
        const std::vector<Object*> live = shown();
        ASSERT_EQ(live.size(), 3u) << "frame " << frame;
        for (std::size_t i = 0; i < live.size(); ++i) {
            EXPECT_TRUE(inside(live[i]->worldRect(), band.worldRect())) << textOf(*live[i]);
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                EXPECT_FALSE(overlaps(live[i]->worldRect(), live[j]->worldRect()))
                    << textOf(*live[i]) << " / " << textOf(*live[j]) << " frame " << frame;
            }
        }
        EXPECT_FLOAT_EQ(first.worldRect().y, firstAt.y) << "a message in a band does not rise";
        h.frames(10);
    }
    EXPECT_LT(first.worldRect().y, second.worldRect().y) << "oldest on top";
    EXPECT_LT(second.worldRect().y, third.worldRect().y);
}

// The band holds one message; the others wait their turn, in order, and each is seen for
// its whole display time from the moment it shows.
TEST_F(MessageStackTest, AFullBandQueuesTheRestAndEachShowsForItsWholeTime) {
    setBand(kBoardBand);
    struct Shown {
        std::string text;
        float seconds;
    };
    const std::vector<Shown> sent = {{"一", 1.5f}, {"二", 2.5f}, {"三", 1.0f}};
    for (const Shown& message : sent) {
        show(message.text, message.seconds);
    }
    std::map<std::string, int> framesShown;
    std::vector<std::string> order;
    // The three times add up to 5 s; running 7 s leaves room for the band to be empty at the end.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        const std::vector<Object*> live = shown();
        ASSERT_LE(live.size(), 1u) << "one at a time in a band one message high";
        for (Object* message : live) {
            const std::string text = textOf(*message);
            // A text not seen before starts at 0 in the map, so only its first live frame adds it
            // to the order.
            if (framesShown[text]++ == 0) {
                order.push_back(text);
            }
        }
        this->frame();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"一", "二", "三"}));
    for (const Shown& message : sent) {
        const double seconds = framesShown[message.text] / 60.0;
        // The tolerance is about three frames: 1.5 s is 90 frames.
        EXPECT_NEAR(seconds, message.seconds, 0.05) << message.text;
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(MessageStackTest, AMessageTallerThanTheBandStillShowsWhenItsTurnComes) {
    setBand(kBoardBand);
    Object& first = show("升级成功");
    Object& wrapped = show("存档文件已损坏，原文件另存为 save.db.corrupt-1，已开始新游戏");
    // As the box grows for a text of two lines.
    wrapped.setSize({wrapped.size().x, 2 * kBoardBand.h});
    h.frame();
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_FALSE(wrapped.activeInHierarchy());
    // With the frame before, 96 frames make 1.6 s: the first message's 1.5 s are over, while the
    // tall one has only just begun its own.
    h.frames(95);
    EXPECT_TRUE(wrapped.activeInHierarchy());
    // The tall message starts at the band's top edge, so what does not fit runs out below.
    EXPECT_FLOAT_EQ(wrapped.worldRect().y, kBoardBand.y);
}

// A caller that lengthens its message (a reward, a way back) gets the whole length even
// when the message had to wait.
TEST_F(MessageStackTest, ADisplayTimeSetWhileWaitingCountsFromTheShowing) {
    setBand(kBoardBand);
    show("一");
    Object& waiting = show("复活消耗钻石1点");
    // Replaces the 1.5 s given by show before any frame has run, while the first message still
    // holds the band.
    waiting.getComponent<Countdown>()->setTimeBeforeDisable(2.5f);
    int framesShown = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        bool live = false;
        // Compares addresses only, so the waiting message is not read through its reference after
        // it has gone.
        for (Object* message : shown()) {
            live = live || message == &waiting;
        }
        framesShown += live ? 1 : 0;
        this->frame();
    }
    EXPECT_NEAR(framesShown / 60.0, 2.5, 0.05);
}

}  // namespace
