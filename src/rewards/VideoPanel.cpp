/*
 * Assembles the rewarded-video feature in one pass and hands back references to its parts. The ad
 * settings, bridge and manager go under `root`, the modal with its labels and button under
 * `panels`. The VideoRewards component on the modal joins the two groups, holding pointers to the
 * manager, the hero record and the widgets. Those pointers are filled in first; then connect()
 * subscribes to the manager and shows the first state.
 */
#include "rewards/VideoPanel.h"

#include <string_view>

#include "engine/scene/Modal.h"
#include "engine/services/AdsService.h"
#include "rewards/AdConfig.h"
#include "rewards/AdsSdkBridge.h"
#include "rewards/RewardedVideo.h"
#include "rewards/VideoRewards.h"
#include "tables/GameWords.h"
#include "time/DailyTimer.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

VideoPanel::Built VideoPanel::build(Object& root, Object& panels, const Services& services,
                                    HeroRecord& record, DailyTimer* daily) {
    Object& host = UiFactory::makeObject(root, "ads", {0, 0, 0, 0});
    // The settings component comes before the bridge, whose constructor takes a reference to it.
    AdConfig& adConfig = host.addChild("ADSDATA").addComponent<AdConfig>(services.adsSettings);
    AdsSdkBridge& bridge =
        host.addChild("AdsSdkBridge").addComponent<AdsSdkBridge>(services.ads, adConfig);
    RewardedVideo& rewardedVideo =
        host.addChild("ADSManage")
            .addComponent<RewardedVideo>(services.store, services.deviceClock);
    rewardedVideo.ads = &bridge;
    // The captured reference binds to the component itself, not to a local, so it stays valid
    // after build() returns; the component must exist whenever onStarted fires.
    rewardedVideo.onStarted.add([&bridge] { bridge.loadBanner(); });

    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, "video_panel", ScreenLayout::place("video_panel_box"), gameText("video.title"));
    Object& box = modal.box;
    const auto inBox = [&box](std::string_view name) {
        return ScreenLayout::place(name, box.size());
    };
    VideoRewards& video = modal.panel.addComponent<VideoRewards>(services.store, services.rng);
    video.rewardedVideo = &rewardedVideo;
    video.heroRecord = &record;
    const TextStyle centred = UiFactory::style(Theme::kTextFont, Theme::kText, TextAlign::Center);
    UiFactory::makeLabel(
        box, "video_hint", inBox("video_hint"),
        gameText("video.hint", {{"least", std::to_string(tunedInt("video.least_diamonds"))},
                                {"most", std::to_string(tunedInt("video.most_diamonds"))}}),
        UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));
    // The text carries a number from the start because setVideosLeft() later rewrites the count
    // through a digit pattern. The full day's count stands here only until connect() puts in the
    // stored one.
    video.videoTimesLabel = &UiFactory::makeLabel(
        box, "videoTimes_txt", inBox("videoTimes_txt"),
        gameText("video.times_left", {{"count", std::to_string(VideoRewards::videosPerDay())}}),
        centred);
    video.videoReadyLabel = &UiFactory::makeLabel(
        box, "timeToLoadads_txt_see", inBox("timeToLoadads_txt_see"), gameText("video.ready_now"),
        UiFactory::style(Theme::kTextFont, Theme::kReady, TextAlign::Center));
    video.videoReadyLabel->object().setActive(false);
    // The seconds alone are the label's text; the words around them hide with it.
    Label& seconds = UiFactory::makeLabel(box, "timeToLoadads_txt_nosee",
                                          inBox("timeToLoadads_txt_nosee"), "200", centred);
    UiFactory::makeLabel(seconds.object(), "nosee_before",
                         ScreenLayout::place("nosee_before", seconds.object().size()),
                         gameText("video.cooling_before"),
                         UiFactory::style(Theme::kTextFont, Theme::kText, TextAlign::Right));
    UiFactory::makeLabel(seconds.object(), "nosee_after",
                         ScreenLayout::place("nosee_after", seconds.object().size()),
                         gameText("video.cooling_after"), UiFactory::style(Theme::kTextFont));
    video.videoWaitLabel = &seconds;
    Label& status = UiFactory::makeLabel(
        box, "video_status", inBox("video_status"), "",
        UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));
    video.playButton = &UiFactory::makeButton(box, "btn_play", inBox("btn_play"),
                                              gameText("video.play_button"), Theme::kHeadingFont);
    video.playButton->setInteractable(false);
    UiFactory::makeCloseButton(box, "video_close", inBox("video_close"), modal.panel,
                               Theme::kHeadingFont);
    video.statusLabel = &status;
    // Must follow the assignments above: a null playButton would never get its click listener, and
    // a label set later would stay unwritten until the shown state next changes.
    video.connect();

    if (daily != nullptr) {
        // The timer's listener keeps this pointer, so the component must still exist whenever a
        // new day is announced.
        VideoRewards* videoRef = &video;
        daily->onNewDay.add([videoRef] { videoRef->onNewDay(); });
    }
    return {modal.panel, adConfig, bridge, rewardedVideo, video};
}
