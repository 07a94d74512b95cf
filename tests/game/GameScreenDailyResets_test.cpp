#include <gtest/gtest.h>

#include "death/ReviveByWaiting.h"
#include "rewards/VideoRewards.h"
#include "support/FullGameScreen.h"
#include "time/NetworkClock.h"

namespace {

// The game left open for days, its network clock moved by hand one answer a second: the
// daily hook resets the video count and the death wait as the clock passes into a new day.
class GameScreenDailyResetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = game_.harness.root().findComponent<NetworkClock>();
        ASSERT_NE(clock_, nullptr);
    }

    Store& store() { return game_.harness.store(); }
    int videosLeft() { return store().getInt(VideoRewards::kCountKey, -1); }
    int deathWait() { return store().getInt(ReviveByWaiting::kNeedTimeKey, -1); }
    // What a day of play leaves: videos watched, deaths that lengthened the wait.
    void spendTheDay() {
        store().setInt(VideoRewards::kCountKey, 0);
        store().setInt(ReviveByWaiting::kNeedTimeKey, 600);
    }

    void firstAnswer(const DateTime& time) {
        clock_->setTime(time);
        clock_->onReady.raise();
        game_.harness.frame();
    }
    void answersFor(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock_->setTime(clock_->time.addSeconds(1));
            game_.harness.frames(60);
        }
    }

    FullGameScreen game_{Store::inMemory(), true};
    NetworkClock* clock_ = nullptr;
};

TEST_F(GameScreenDailyResetsTest, ARunAcrossMidnightResetsOnceADay) {
    spendTheDay();
    firstAnswer(DateTime(2027, 1, 5, 23, 59, 50));
    EXPECT_EQ(videosLeft(), 0) << "a fresh install's first check counts as today";
    answersFor(9);
    EXPECT_EQ(videosLeft(), 0);
    EXPECT_EQ(deathWait(), 600);

    answersFor(2);
    EXPECT_EQ(clock_->time, DateTime(2027, 1, 6, 0, 0, 1));
    EXPECT_EQ(videosLeft(), VideoRewards::videosPerDay());
    EXPECT_EQ(deathWait(), ReviveByWaiting::waitStep());

    spendTheDay();
    answersFor(30);
    clock_->setTime(DateTime(2027, 1, 6, 23, 59, 59));
    game_.harness.frames(60);
    EXPECT_EQ(videosLeft(), 0) << "not twice on one day";
    EXPECT_EQ(deathWait(), 600);

    answersFor(1);
    EXPECT_EQ(videosLeft(), VideoRewards::videosPerDay()) << "the next midnight again";
    EXPECT_EQ(deathWait(), ReviveByWaiting::waitStep());
}

}  // namespace
