/*
 * Runs the simulated ad and purchase services against a harness screen and checks which events
 * they raise, in which order and in which frame. A call such as load, show or purchase does not
 * answer its caller directly: the answer is raised from a later frame's update, so tests look
 * before and after running frames. Frames last a sixtieth of a second by default, which is how
 * delays in seconds become frame counts here. Overlays and sheets are ordinary objects, found by
 * name and pressed like any button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

// Writes an ad's events into one list in the order they arrive. The callbacks capture this, so the
// struct must stay where it is for as long as the ad can raise events.
struct Heard {
    std::vector<std::string> events;
    void listen(RewardedVideoAd& ad) {
        ad.onLoaded.add([this] { events.push_back("loaded"); });
        ad.onFailedToLoad.add([this](const std::string&) { events.push_back("failed"); });
        ad.onOpening.add([this] { events.push_back("opening"); });
        ad.onFailedToShow.add([this](const std::string&) { events.push_back("failed-to-show"); });
        ad.onEarnedReward.add([this](const AdReward&) { events.push_back("reward"); });
        ad.onClosed.add([this] { events.push_back("closed"); });
    }
};

SimulatedAdsService::Options options(double delay, double failureRate) {
    SimulatedAdsService::Options result;
    result.loadDelaySeconds = delay;
    result.failureRate = failureRate;
    // Kept short so a video can be watched to its end in 3 * 60 = 180 frames.
    result.videoSeconds = 3;
    return result;
}

TEST(SimulatedAds, ALoadAnswersAfterItsDelayNeverInsideTheCall) {
    Harness h;
    SimulatedAdsService service(h.screens(), options(1.0, 0), 1);
    auto ad = service.createRewardedVideo("unit");
    Heard heard;
    heard.listen(*ad);
    ad->load({});
    EXPECT_TRUE(heard.events.empty());
    // 59 frames fall just short of the one-second delay; two more carry it past, with a frame to
    // spare for rounding.
    h.frames(59);
    EXPECT_TRUE(heard.events.empty());
    h.frames(2);
    EXPECT_EQ(heard.events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
}

// A bot on one save reloads its video again and again: a record of every load grew a
// half-hour session by 2 MB a minute.
TEST(SimulatedAds, RemembersOnlyTheLatestLoads) {
    Harness h;
    SimulatedAdsService service(h.screens(), options(0, 0), 1);
    auto first = service.createRewardedVideo("first");
    first->load({});
    auto ad = service.createRewardedVideo("unit");
    // The loads are numbered from 0 to the limit + 9. Keeping the newest kRememberedLoads of them
    // leaves 10 as the oldest, and the load of the first video is gone as well.
    for (std::size_t i = 0; i < SimulatedAdsService::kRememberedLoads + 10; ++i) {
        ad->load({.testDeviceIds = {std::to_string(i)}});
    }
    const auto& loads = service.requests();
    ASSERT_EQ(loads.size(), SimulatedAdsService::kRememberedLoads);
    EXPECT_EQ(loads.front().request.testDeviceIds, std::vector<std::string>{"10"})
        << "the first video and the ten oldest loads are forgotten";
    EXPECT_EQ(loads.back().request.testDeviceIds,
              std::vector<std::string>{std::to_string(SimulatedAdsService::kRememberedLoads + 9)});
}

TEST(SimulatedAds, TheFailureRateDecidesTheLoads) {
    struct Case {
        double rate;
        int fillsOf200Low;
        int fillsOf200High;
    };
    // Rates 0 and 1 leave no room for chance. At 0.5 about 100 of 200 loads fill, and the band of
    // 30 to either side is over four standard deviations wide.
    for (const Case c : {Case{0, 200, 200}, Case{1, 0, 0}, Case{0.5, 70, 130}}) {
        Harness h;
        SimulatedAdsService service(h.screens(), options(0, c.rate), 7);
        int fills = 0;
        for (int i = 0; i < 200; ++i) {
            auto ad = service.createRewardedVideo("unit");
            ad->load({});
            h.frame();
            fills += ad->isLoaded() ? 1 : 0;
        }
        EXPECT_GE(fills, c.fillsOf200Low) << c.rate;
        EXPECT_LE(fills, c.fillsOf200High) << c.rate;
    }
}

TEST(SimulatedAds, AShownVideoRaisesOpeningRewardAndClosedInOrder) {
    Harness h;
    SimulatedAdsService service(h.screens(), options(0, 0), 1);
    auto ad = service.createRewardedVideo("unit");
    Heard heard;
    heard.listen(*ad);
    ad->load({});
    h.frame();
    ad->show();
    ASSERT_NE(h.root().find(SimulatedAdsService::kVideoOverlay), nullptr);
    // Lets the three seconds pass with two frames to spare, so the reward is earned before the
    // close button is pressed.
    h.frames(3 * 60 + 2);
    h.root().find(SimulatedAdsService::kVideoClose)->getComponent<Button>()->press();
    h.frames(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(ad->isLoaded()) << "a video is shown once";
    // The video is used up, so a second show without a new load has to fail.
    ad->show();
    h.frame();
    EXPECT_EQ(heard.events.back(), "failed-to-show");
}

std::string shownText(Harness& h, const std::string& name) {
    Object* object = h.root().find(name);
    // Tells a missing object apart from an empty text. An object that is found must carry a Label,
    // since its text is read without a check.
    return object != nullptr ? object->getComponent<Label>()->text() : "<none>";
}

// The services keep no words: each caption is the one the game hands in.
TEST(SimulatedAds, TheVideoSaysTheWordsItIsGiven) {
    Harness h;
    SimulatedAdsService::Options given = options(0, 0);
    // The countdown text is put together from the third word, the seconds left and the fourth, as
    // in "Wait 3 s".
    given.words = {"Ad", "Test ad", "Wait ", " s", "Done", "Shut", "Strip"};
    SimulatedAdsService service(h.screens(), given, 1);
    auto ad = service.createRewardedVideo("unit");
    ad->load({});
    h.frame();
    ad->show();
    h.frame();
    EXPECT_EQ(shownText(h, "ad_video_title"), "Ad");
    EXPECT_EQ(shownText(h, "ad_video_text"), "Wait 3 s");
    EXPECT_EQ(shownText(h, "ad_video_close_label"), "Shut");
    h.frames(60);
    EXPECT_EQ(shownText(h, "ad_video_text"), "Wait 2 s");
    // With the frames already run this makes 183 since the show, past the 180 the video takes.
    h.frames(2 * 60 + 2);
    EXPECT_EQ(shownText(h, "ad_video_text"), "Done");
}

TEST(SimulatedPurchases, TheSheetSaysTheWordsItIsGiven) {
    Harness h;
    SimulatedPurchaseService service(h.screens(), {"Pay?", "Yes", "No", "Price: ", "Free."});
    service.addProduct({"gems", "60 gems", "$1"});
    service.purchase("gems");
    EXPECT_EQ(shownText(h, "purchase_sheet_title"), "Pay?");
    // The sheet stacks the product's title, the price behind its prefix and the closing note, one
    // to a line. It is up as soon as purchase returns, with no frame run.
    EXPECT_EQ(shownText(h, "purchase_sheet_text"), "60 gems\nPrice: $1\nFree.");
    EXPECT_EQ(shownText(h, "purchase_confirm_label"), "Yes");
    EXPECT_EQ(shownText(h, "purchase_cancel_label"), "No");
}

TEST(SimulatedAds, EventsOfAnAdThatIsGoneAreDropped) {
    Harness h;
    SimulatedAdsService service(h.screens(), options(0.5, 0), 1);
    // Held loads wait for answerLoads instead of the delay, so the test can place the ad's end
    // exactly between the answer and its delivery.
    service.setLoadMode(SimulatedAdsService::LoadMode::Held);
    Heard first;
    auto ad = service.createRewardedVideo("unit");
    first.listen(*ad);
    ad->load({});
    // The answer is now on its way but not yet raised; the ad goes before the next frame would
    // deliver it.
    service.answerLoads(true);
    ad.reset();
    // A new ad may well sit where the old one was: it must not hear the old answer.
    Heard second;
    auto next = service.createRewardedVideo("unit");
    second.listen(*next);
    h.frames(2);
    EXPECT_TRUE(first.events.empty());
    EXPECT_TRUE(second.events.empty());
}

TEST(SimulatedPurchases, ASheetCompletesOrCancelsInTheNextUpdate) {
    Harness h;
    SimulatedPurchaseService service(h.screens(), {});
    service.addProduct({"gems", "60钻石", "¥6"});
    std::vector<std::string> heard;
    service.onPurchaseCompleted.add([&](const std::string& id) { heard.push_back("ok " + id); });
    service.onPurchaseFailed.add(
        [&](const std::string& id, const std::string&) { heard.push_back("failed " + id); });

    service.purchase("gems");
    ASSERT_TRUE(service.sheetOpen());
    // A second purchase while the sheet is open fails and leaves the sheet alone. It fails before
    // the confirm, so its answer is the first one heard.
    service.purchase("gems");
    h.root().find(SimulatedPurchaseService::kConfirm)->getComponent<Button>()->press();
    EXPECT_TRUE(heard.empty()) << "answers come in the frame's update step";
    h.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed gems", "ok gems"}));
    EXPECT_FALSE(service.sheetOpen());

    heard.clear();
    service.purchase("gems");
    EXPECT_TRUE(service.cancel());
    // An unknown product opens no sheet and still gets its failure, after that of the cancelled
    // purchase.
    service.purchase("nothing-of-that-name");
    h.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed gems", "failed nothing-of-that-name"}));
    EXPECT_FALSE(service.confirm()) << "no sheet open";
}

}  // namespace
