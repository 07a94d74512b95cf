/*
 * Drives the rewarded video and the banner through a simulated ad service and a network clock set
 * by hand, and checks the panel, the diamonds, the day's count and the log. The usual path is that
 * the network time is set, the once-a-second tick asks for a video, answerLoads() settles the
 * request, the video is shown and finished or closed, and play() runs the game on so that events
 * reach the record and the panel. The play button needs a loaded video, a finished cooldown and a
 * video left for the day.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rewards/AdsFixture.h"
#include "support/RebalancedTables.h"

namespace {

// The first tick comes a second in and stores the start, hence the bounds around 1. With a
// cooldown of 200 seconds the end is at 201: 1.1 + 198 stops at 199.1, still waiting, and two more
// seconds reach 201.1, just past it.
TEST(VideoCooldown, FreshInstallWaitsACooldownFromTheFirstTick) {
    AdsFixture ads;
    ads.setNetworkTime(AdsFixture::kStart);
    ads.play(1.1);
    ASSERT_TRUE(ads.harness.store().hasKey("ADSManagestarttimeToLoadads"));
    EXPECT_GE(ads.rewardedVideo->cooldownStart(), AdsFixture::kStart.addSeconds(0.9));
    EXPECT_LE(ads.rewardedVideo->cooldownStart(), AdsFixture::kStart.addSeconds(1.1));
    ads.service.answerLoads(true);
    ads.play(RewardedVideo::cooldown() - 2);
    EXPECT_FALSE(ads.shown("timeToLoadads_txt_see"));
    EXPECT_TRUE(ads.shown("timeToLoadads_txt_nosee"));
    EXPECT_FALSE(ads.play_button().interactable()) << "loaded, but the cooldown runs";
    ads.play(2);
    EXPECT_TRUE(ads.shown("timeToLoadads_txt_see"));
    EXPECT_FALSE(ads.shown("timeToLoadads_txt_nosee"));
    EXPECT_TRUE(ads.play_button().interactable());
}

// Without the network time the tick neither stores a start nor asks for a video, and the label
// stays at the full 200.
TEST(VideoCooldown, NothingHappensBeforeNetworkTime) {
    AdsFixture ads;
    ads.play(5);
    EXPECT_FALSE(ads.harness.store().hasKey("ADSManagestarttimeToLoadads"));
    EXPECT_EQ(ads.service.videoLoads(), 0) << "no load without the clock";
    EXPECT_EQ(ads.label("timeToLoadads_txt_nosee").text(), "200");
    EXPECT_FALSE(ads.play_button().interactable());
}

TEST(VideoCooldown, TheNoSeeLabelCountsTheSecondsLeft) {
    AdsFixture ads;
    ads.readyVideo();
    ads.play_button().press();
    ASSERT_TRUE(ads.service.finishVideo());
    ads.play(0.1);
    const DateTime completed = ads.rewardedVideo->cooldownStart();
    ads.setNetworkTime(completed.addSeconds(150));
    // Just over a second of frames lets a tick read the moved clock: 200 - 150 leaves 50.
    ads.harness.frames(61);
    EXPECT_EQ(ads.rewardedVideo->cooldownSeconds, 50);
    EXPECT_EQ(ads.label("timeToLoadads_txt_nosee").text(), "50");
    EXPECT_TRUE(ads.shown("timeToLoadads_txt_nosee"));
    EXPECT_FALSE(ads.play_button().interactable());
}

TEST(VideoCooldown, AClockBehindTheStartWaitsLonger) {
    AdsFixture ads;
    ads.setNetworkTime(AdsFixture::kStart);
    ads.play(1.1);
    // The start was stored about a second after kStart, so this clock sees it some 1001 seconds
    // ahead, and the wait grows to about 1201 seconds instead of being held at 200.
    ads.setNetworkTime(AdsFixture::kStart.addSeconds(-1000));
    ads.play(1);
    EXPECT_GT(ads.rewardedVideo->cooldownSeconds, 200) << "a clock behind the start waits longer";
}

// The start of the cooldown as the save holds it when the true time returns. A start taken
// while the clock ran years ahead showed a wait of 315359895 seconds; an unreadable one read
// as "now" on every tick. Both start one cooldown over; a start less than a day ahead is
// waited for, as a clock behind the start is.
TEST(VideoCooldown, AStoredStartFarAheadOrUnreadableStartsOneCooldownOver) {
    const std::string kLine =
        "RewardedVideo: ADSManagestarttimeToLoadads is not a readable time; the cooldown starts "
        "from now";
    struct Case {
        const char* name;
        std::string stored;
        int leftAfterAMinute;  // about; within a second
        int lines;
    };
    const DateTime now = AdsFixture::kStart;
    // A start of now leaves 200 - 60 = 140 after a minute. An hour ahead is within the limit of a
    // day and is kept, so 3600 + 200 - 60 = 3740 remain. Ten years ahead starts over too, but logs
    // nothing, because the text could be read as a time.
    const Case cases[] = {
        {"ahead ten years", std::to_string(now.addDays(3650).ticks()), 140, 0},
        {"ahead an hour", std::to_string(now.addHours(1).ticks()), 3740, 0},
        {"unreadable", "garbage", 140, 1},
        {"empty", "", 140, 1},
    };
    for (const Case& c : cases) {
        AdsFixture ads;
        ads.harness.store().setString("ADSManagestarttimeToLoadads", c.stored);
        ads.setNetworkTime(now);
        // A bad start is replaced on the first tick, about a second in, so the wait may be a
        // second off the round figure. Dozens of ticks follow, yet the line is logged once, so
        // later ticks must find a readable start.
        ads.play(60.5);
        EXPECT_NEAR(ads.rewardedVideo->cooldownSeconds, c.leftAfterAMinute, 1) << c.name;
        EXPECT_EQ(ads.label("timeToLoadads_txt_nosee").text(),
                  std::to_string(ads.rewardedVideo->cooldownSeconds))
            << c.name;
        EXPECT_EQ(ads.logged(kLine), c.lines) << c.name;
    }
}

TEST(VideoReward, TheFirstVideoOfTheDayIsNumberOneAndPaysThreeToTen) {
    AdsFixture ads;
    ads.readyVideo();
    ads.play_button().press();
    ads.play(0.1);
    EXPECT_EQ(ads.logged("HandleRewardedAdOpening event received"), 1);
    EXPECT_TRUE(ads.service.pausesWhileShowing());
    // These five seconds are enough to earn the reward, whereas the two in the early-closing test
    // are not. The close comes after, and another 0.1 seconds lets the events through before the
    // checks.
    ads.play(5.1);
    ads.harness.root().find("ad_video_close")->getComponent<Button>()->press();
    ads.play(0.1);
    ASSERT_EQ(ads.messages().size(), 1u);
    const std::string message = ads.messages()[0];
    // rfind at position 0 matches only at the start of the message. The amount follows that
    // prefix, so "第1次-->获得钻石7" gives 7, which must also be what the record holds.
    ASSERT_EQ(message.rfind("第1次-->获得钻石", 0), 0u) << message;
    const int paid = std::stoi(message.substr(std::string("第1次-->获得钻石").size()));
    EXPECT_GE(paid, 3);
    EXPECT_LE(paid, 10);
    EXPECT_EQ(ads.record->diamonds(), paid);
    EXPECT_EQ(ads.video->videosLeft(), 9);
    EXPECT_EQ(ads.harness.store().getInt("VIDIEOTIME", -1), 9);
    EXPECT_EQ(ads.label("videoTimes_txt").text(), "今日剩余次数：9");
    EXPECT_EQ(ads.logged("HandleRewardedAdClosed event received"), 1);
    EXPECT_TRUE(ads.bridge->isnull()) << "the rewarded video is dropped";
}

// The panel's captions state the balance's numbers, and a video pays within what they say.
TEST(VideoReward, TheCaptionsStateTheBalanceAndAVideoPaysWithinIt) {
    // Declared before the fixture, so the panel's captions are built from these numbers. The range
    // 20 to 21 shares no value with the usual 3 to 10, so a payment drawn from the usual balance
    // would fail.
    const RebalancedTables tables({{"video.videos_per_day", "4"},
                                   {"video.least_diamonds", "20"},
                                   {"video.most_diamonds", "21"}});
    AdsFixture ads;
    EXPECT_EQ(ads.label("video_hint").text(), "看完一段视频可获得20~21颗钻石");
    EXPECT_EQ(ads.label("videoTimes_txt").text(), "今日剩余次数：4");
    ads.readyVideo();
    ads.play_button().press();
    ads.play(5.2);
    ads.harness.root().find("ad_video_close")->getComponent<Button>()->press();
    ads.play(0.1);
    EXPECT_GE(ads.record->diamonds(), 20);
    EXPECT_LE(ads.record->diamonds(), 21);
    EXPECT_EQ(ads.label("videoTimes_txt").text(), "今日剩余次数：3");
}

// Closed by its button or by escape, a video that earned nothing pays nothing, is
// dropped, and the next tick loads another, which can be watched at once: the cooldown
// runs only from a completed video.
TEST(VideoReward, AVideoClosedEarlyPaysNothingAndTheNextOneLoads) {
    struct Case {
        const char* how;
        bool byEscape;
    };
    for (const Case c : {Case{"button", false}, Case{"escape", true}}) {
        SCOPED_TRACE(c.how);
        AdsFixture ads;
        ads.readyVideo();
        ads.play_button().press();
        ads.play(2);
        // Escape goes in as a key press in a single frame, while the other case closes the video
        // through the service; both must end in the same state.
        if (c.byEscape) {
            ads.harness.frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, Key::Escape}});
        } else {
            ASSERT_TRUE(ads.service.closeVideo());
        }
        ads.play(0.1);
        EXPECT_FALSE(ads.service.videoShown());
        EXPECT_EQ(ads.record->diamonds(), 0);
        EXPECT_EQ(ads.video->videosLeft(), 10);
        EXPECT_EQ(ads.logged("HandleRewardedAdClosed event received"), 1);
        EXPECT_TRUE(ads.bridge->isnull()) << "a closed video cannot be shown again";
        EXPECT_EQ(ads.harness.time().timeScale, 1.0) << "the game runs again";
        EXPECT_EQ(ads.label("video_status").text(), "视频加载中……");
        // One state at a time: a video that loads cannot be watched yet.
        EXPECT_FALSE(ads.shown("timeToLoadads_txt_see"));
        EXPECT_FALSE(ads.shown("timeToLoadads_txt_nosee"));

        const int loads = ads.service.videoLoads();
        // One second holds one tick, so exactly one more load is expected. No cooldown stands in
        // the way, so the answer alone makes the video ready to watch.
        ads.play(1);
        EXPECT_EQ(ads.service.videoLoads(), loads + 1) << "a new load on the next tick";
        ads.service.answerLoads(true);
        ads.play(0.1);
        EXPECT_EQ(ads.label("video_status").text(), "视频已就绪");
        EXPECT_TRUE(ads.shown("timeToLoadads_txt_see"));
        ASSERT_TRUE(ads.play_button().interactable());
        ads.play_button().press();
        ASSERT_TRUE(ads.service.finishVideo());
        ads.play(0.1);
        EXPECT_GE(ads.record->diamonds(), 3);
        EXPECT_EQ(ads.video->videosLeft(), 9);
    }
}

// The developer panel's video, or one started before the panel was first opened, still
// pays, and the day's count and the cooldown move with it.
TEST(VideoReward, ARewardEarnedBeforeThePanelWasEverShownIsPaid) {
    AdsFixture ads(AdsFixture::defaultSettings(), false);
    ads.readyVideo();
    ASSERT_FALSE(ads.shown("video_panel"));
    ASSERT_TRUE(ads.rewardedVideo->isReady());
    // The panel with the button has not been opened, so the video is shown directly. Payment must
    // not depend on anything the panel does when it is first shown.
    ads.rewardedVideo->showRewardedVideo();
    ASSERT_TRUE(ads.service.finishVideo());
    ads.play(0.1);
    EXPECT_GE(ads.record->diamonds(), 3);
    EXPECT_LE(ads.record->diamonds(), 10);
    EXPECT_EQ(ads.video->videosLeft(), 9);
    EXPECT_EQ(ads.messages().size(), 1u);
    ads.play(1);
    EXPECT_GT(ads.rewardedVideo->cooldownSeconds, 190) << "the cooldown starts again";

    ads.panel->setActive(true);
    ads.play(0.1);
    EXPECT_EQ(ads.label("videoTimes_txt").text(), "今日剩余次数：9");
    EXPECT_TRUE(ads.shown("timeToLoadads_txt_nosee"));
    EXPECT_FALSE(ads.play_button().interactable());
}

TEST(VideoReward, TheGameStandsStillWhileAVideoShows) {
    AdsFixture ads;
    ads.readyVideo();
    // A scale of 5 rather than the usual 1 catches a resume that simply sets 1. It must be back as
    // soon as finishVideo() returns, with no frame in between.
    ads.harness.time().timeScale = 5;
    ads.play_button().press();
    ads.play(0.1);
    EXPECT_EQ(ads.harness.time().timeScale, 0.0);
    ads.service.finishVideo();
    EXPECT_EQ(ads.harness.time().timeScale, 5.0) << "the scale it had before comes back";
}

TEST(VideoReward, TheCountStopsAtZeroForTheDay) {
    AdsFixture ads;
    ads.readyVideo();
    ads.video->setVideosLeft(1);
    ads.play_button().press();
    ads.service.finishVideo();
    ads.play(0.1);
    EXPECT_EQ(ads.video->videosLeft(), 0);
    EXPECT_EQ(ads.label("videoTimes_txt").text(), "今日剩余次数：0");
    // A full cooldown later a video is loaded again, but the day is over.
    ads.play(RewardedVideo::cooldown() + 1);
    ads.service.answerLoads(true);
    ads.play(0.1);
    ASSERT_TRUE(ads.rewardedVideo->isReady());
    // The panel says the day is over, and only that.
    EXPECT_EQ(ads.label("video_status").text(), "今天的视频已看完，明天再来");
    EXPECT_FALSE(ads.shown("timeToLoadads_txt_see"));
    EXPECT_FALSE(ads.shown("timeToLoadads_txt_nosee"));
    EXPECT_FALSE(ads.play_button().interactable());
    const int diamonds = ads.record->diamonds();
    // With the button off, the completion is called directly to reach the rule in the reward
    // itself: at 0 it pays nothing and does not take the count to -1. It still starts a cooldown,
    // which the new day has to wait out.
    ads.rewardedVideo->completeVideo();
    EXPECT_EQ(ads.record->diamonds(), diamonds) << "nothing is paid past 0";
    EXPECT_EQ(ads.video->videosLeft(), 0);
    ads.video->setVideosLeft(-4);
    EXPECT_EQ(ads.label("videoTimes_txt").text(), "今日剩余次数：0");
    ads.video->onNewDay();
    EXPECT_EQ(ads.video->videosLeft(), 10);
    // The completion just above started a cooldown, shown at once.
    ads.play(0.1);
    EXPECT_FALSE(ads.play_button().interactable());
    ads.play(RewardedVideo::cooldown() + 1);
    ads.service.answerLoads(true);
    ads.play(0.1);
    EXPECT_TRUE(ads.play_button().interactable()) << "a new day, new videos";
}

TEST(VideoReward, TheCooldownShowsInTheFrameAfterAVideoNotALoadingState) {
    AdsFixture ads;
    ads.readyVideo();
    ads.play_button().press();
    ads.service.finishVideo();
    // A single frame is too short to count on the one-second tick, so the panel has to change with
    // the completion itself.
    ads.play(1.0 / 60.0);
    EXPECT_TRUE(ads.shown("timeToLoadads_txt_nosee")) << "the cooldown, from the first frame";
    EXPECT_NE(ads.label("video_status").text(), "视频加载中……");
    EXPECT_FALSE(ads.play_button().interactable());
}

TEST(VideoReward, DiamondsOnAFullStockStopAtTheLargestValue) {
    AdsFixture ads;
    // Two below the largest int: even the smallest reward, 3, would make 2147483648 and overflow,
    // so whatever is drawn has to stop at 2147483647. The video still counts against the day.
    ads.record->setDiamonds(2147483645);
    ads.video->onVideoReward();
    EXPECT_EQ(ads.record->diamonds(), 2147483647);
    EXPECT_EQ(ads.video->videosLeft(), 9);
}

// One draw in range says nothing about the ends: over many seeded videos both 3 and 10
// come out, and nothing outside them does.
TEST(VideoReward, EveryAmountFromThreeToTenComesOutAndNoOther) {
    AdsFixture ads;
    std::set<int> paid;
    for (int video = 0; video < 400; ++video) {
        // A new day on each pass keeps the count above 0. Without it the videos after the tenth
        // would pay nothing and put a 0 in the set.
        ads.video->onNewDay();
        const int before = ads.record->diamonds();
        ads.video->onVideoReward();
        paid.insert(ads.record->diamonds() - before);
    }
    EXPECT_EQ(paid, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(VideoLoading, AFailedLoadIsRetriedOneSecondLater) {
    AdsFixture ads;
    ads.setNetworkTime(AdsFixture::kStart);
    ads.play(1.1);
    ASSERT_EQ(ads.service.videoLoads(), 1);
    // The ticks fall on whole seconds: the first load goes out at 1, its failure is in by 1.2,
    // nothing new is asked by 1.7, and the tick at 2 sends the second load before 2.2. That one
    // stays unanswered, which holds back further loads.
    ads.service.answerLoads(false);
    ads.play(0.1);
    EXPECT_EQ(ads.loggedStarting("HandleRewardedAdFailedToLoad event received with message: "), 1);
    EXPECT_TRUE(ads.bridge->isnull());
    ads.play(0.5);
    EXPECT_EQ(ads.service.videoLoads(), 1) << "not before the next tick";
    ads.play(0.5);
    EXPECT_EQ(ads.service.videoLoads(), 2);
    ads.play(3);
    EXPECT_EQ(ads.service.videoLoads(), 2) << "no new load while one is out";
}

TEST(VideoLoading, AServiceThatFailsEveryLoadKeepsBeingAskedAndPaysNothing) {
    AdsFixture ads;
    ads.setNetworkTime(AdsFixture::kStart);
    for (int second = 0; second < 5; ++second) {
        // Each pass fails what the pass before asked for; the first has no video load to fail yet.
        // Four loads are enough, since the last tick may fall on the very edge of the fifth
        // second.
        ads.service.answerLoads(false);
        ads.play(1);
    }
    EXPECT_GE(ads.service.videoLoads(), 4);
    EXPECT_FALSE(ads.play_button().interactable());
    EXPECT_EQ(ads.record->diamonds(), 0);
}

TEST(VideoLoading, ALoadThatNeverAnswersIsGivenUp) {
    AdsFixture ads;
    ads.setNetworkTime(AdsFixture::kStart);
    ads.play(1.1);
    ASSERT_EQ(ads.service.videoLoads(), 1);
    // The load went out at the first tick, so here it is about 1.9 seconds short of the limit. The
    // next three seconds take it past, and the bridge drops it and asks again.
    ads.play(AdsSdkBridge::kLoadGiveUpSeconds - 2);
    EXPECT_EQ(ads.service.videoLoads(), 1);
    ads.play(3);
    EXPECT_EQ(ads.service.videoLoads(), 2);
    EXPECT_EQ(ads.logged("AdsSdkBridge: the video load gave no answer, starting a new one"), 1);
    // The old load answering late changes nothing.
    ads.service.answerLoads(true);
    ads.play(0.1);
    EXPECT_TRUE(ads.rewardedVideo->isReady()) << "the new one is loaded";
}

TEST(VideoLoading, ARepeatedEarnedRewardPaysOnce) {
    AdsFixture ads;
    ads.readyVideo();
    // The service now sends its events twice: a second reward for the same video is refused, while
    // a second close only adds a log line.
    ads.service.setRepeatEvents(true);
    ads.play_button().press();
    ads.service.finishVideo();
    ads.play(0.2);
    EXPECT_EQ(ads.messages().size(), 1u);
    EXPECT_EQ(ads.video->videosLeft(), 9);
    EXPECT_EQ(ads.logged("HandleUserEarnedReward ignored: that video has been rewarded already"),
              1);
    EXPECT_EQ(ads.logged("HandleRewardedAdClosed event received"), 2) << "logged, harmless";
}

TEST(VideoLoading, PlayDoesNothingUntilAVideoIsLoaded) {
    AdsFixture ads;
    ads.setNetworkTime(AdsFixture::kStart);
    ads.play(RewardedVideo::cooldown() + 2);
    // The cooldown is over but nothing is loaded: the panel says it loads, not that a
    // video can be watched.
    EXPECT_FALSE(ads.shown("timeToLoadads_txt_see"));
    EXPECT_FALSE(ads.shown("timeToLoadads_txt_nosee"));
    EXPECT_EQ(ads.label("video_status").text(), "视频加载中……");
    EXPECT_FALSE(ads.play_button().interactable());
    ads.rewardedVideo->showRewardedVideo();
    ads.play(0.1);
    EXPECT_FALSE(ads.service.videoShown());
}

TEST(AdRequests, TestDeviceWhileNotPublic) {
    struct Case {
        bool isPublic;
        bool testButShown;
        bool withTestDevice;
    };
    // Until the build is public, the test button shows and each request names the test device; in
    // a public build neither happens.
    for (const Case c : {Case{false, true, true}, Case{true, false, false}}) {
        AdsSettings settings = AdsFixture::defaultSettings();
        settings.isPublic = c.isPublic;
        AdsFixture ads(settings);
        EXPECT_EQ(ads.logged("ADSDATA init"), 1);
        EXPECT_EQ(ads.testBut->active(), c.testButShown) << c.isPublic;
        ads.setNetworkTime(AdsFixture::kStart);
        ads.play(1.1);
        // The failure brings a second video load on the next tick, so the device list is checked
        // on a retry too. Asserting three requests keeps the loop from passing over an empty list.
        ads.service.answerLoads(false);
        ads.play(1.1);
        ASSERT_GE(ads.service.requests().size(), 3u) << "the banner and two video loads";
        EXPECT_EQ(ads.service.appId(), "app-under-test");
        for (const SimulatedAdsService::Load& load : ads.service.requests()) {
            EXPECT_TRUE(load.unitId == "video-unit" || load.unitId == "banner-unit") << load.unitId;
            if (c.withTestDevice) {
                EXPECT_EQ(load.request.testDeviceIds,
                          std::vector<std::string>{"device-under-test"});
            } else {
                EXPECT_TRUE(load.request.testDeviceIds.empty());
            }
        }
    }
}

TEST(AdRequests, WithoutIdsNothingIsInitialisedOrLoaded) {
    AdsSettings settings = AdsFixture::defaultSettings();
    settings.rewardedUnitId = "";
    AdsFixture ads(settings);
    // Three seconds with the clock set give the tick several chances to load, so an idle service
    // is not just a matter of timing.
    ads.setNetworkTime(AdsFixture::kStart);
    ads.play(3);
    EXPECT_FALSE(ads.service.initialized());
    EXPECT_TRUE(ads.bridge->isnull());
    EXPECT_FALSE(ads.play_button().interactable());
}

TEST(Banner, TwoLoadsMakeOneBannerShownOnceLoaded) {
    AdsFixture ads;
    EXPECT_EQ(ads.service.bannersCreated(), 1) << "loaded when the manager starts";
    EXPECT_EQ(ads.harness.root().find(SimulatedAdsService::kBanner), nullptr);
    // The banner asked for at the start is still unanswered. This second call must not create
    // another, and the banner's object appears only with the answer.
    ads.bridge->loadBanner();
    ads.service.answerLoads(true);
    ads.play(0.1);
    EXPECT_EQ(ads.service.bannersCreated(), 1);
    EXPECT_EQ(ads.logged("HandleAdLoaded event received"), 1);
    ASSERT_NE(ads.harness.root().find(SimulatedAdsService::kBanner), nullptr);
    EXPECT_TRUE(ads.shown(SimulatedAdsService::kBanner));
}

}  // namespace
