#include "rewards/VideoPanel.h"

#include "engine/scene/Modal.h"
#include "engine/services/AdsService.h"
#include "rewards/AdConfig.h"
#include "rewards/AdsSdkBridge.h"
#include "rewards/RewardedVideo.h"
#include "rewards/VideoRewards.h"
#include "tables/GameWords.h"
#include "time/DailyTimer.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Rect kBox{250, 150, 460, 340};

}  // namespace

VideoPanel::Built VideoPanel::build(Object& root, Object& panels, const Services& services,
                                    HeroRecord& record, DailyTimer* daily) {
    Object& host = UiFactory::makeObject(root, "ads", {0, 0, 0, 0});
    AdConfig& adConfig = host.addChild("ADSDATA").addComponent<AdConfig>(services.adsSettings);
    AdsSdkBridge& bridge =
        host.addChild("AdsSdkBridge").addComponent<AdsSdkBridge>(services.ads, adConfig);
    RewardedVideo& rewardedVideo =
        host.addChild("ADSManage")
            .addComponent<RewardedVideo>(services.store, services.deviceClock);
    rewardedVideo.ads = &bridge;
    rewardedVideo.onStarted.add([&bridge] { bridge.loadBanner(); });

    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(panels, "video_panel", kBox, gameText("video.title"));
    Object& box = modal.box;
    VideoRewards& video = modal.panel.addComponent<VideoRewards>(services.store, services.rng);
    video.rewardedVideo = &rewardedVideo;
    video.heroRecord = &record;
    const TextStyle centred = UiFactory::style(Theme::kTextFont, Theme::kText, TextAlign::Center);
    UiFactory::makeLabel(
        box, "video_hint", {Theme::kMargin, 60, kBox.w - 2 * Theme::kMargin, 30},
        gameText("video.hint", {{"least", std::to_string(tunedInt("video.least_diamonds"))},
                                {"most", std::to_string(tunedInt("video.most_diamonds"))}}),
        UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));
    video.videoTimesLabel = &UiFactory::makeLabel(
        box, "videoTimes_txt", {Theme::kMargin, 100, kBox.w - 2 * Theme::kMargin, 32},
        gameText("video.times_left", {{"count", std::to_string(VideoRewards::videosPerDay())}}),
        centred);
    video.videoReadyLabel = &UiFactory::makeLabel(
        box, "timeToLoadads_txt_see", {Theme::kMargin, 144, kBox.w - 2 * Theme::kMargin, 32},
        gameText("video.ready_now"),
        UiFactory::style(Theme::kTextFont, Theme::kReady, TextAlign::Center));
    video.videoReadyLabel->object().setActive(false);
    // The seconds alone are the label's text; the words around them hide with it.
    Label& seconds =
        UiFactory::makeLabel(box, "timeToLoadads_txt_nosee", {250, 144, 60, 32}, "200", centred);
    UiFactory::makeLabel(seconds.object(), "nosee_before", {-200, 0, 196, 32},
                         gameText("video.cooling_before"),
                         UiFactory::style(Theme::kTextFont, Theme::kText, TextAlign::Right));
    UiFactory::makeLabel(seconds.object(), "nosee_after", {64, 0, 60, 32},
                         gameText("video.cooling_after"), UiFactory::style(Theme::kTextFont));
    video.videoWaitLabel = &seconds;
    Label& status = UiFactory::makeLabel(
        box, "video_status", {Theme::kMargin, 184, kBox.w - 2 * Theme::kMargin, 28}, "",
        UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));
    video.playButton = &UiFactory::makeButton(box, "btn_play", {40, 256, 180, 50},
                                              gameText("video.play_button"), Theme::kHeadingFont);
    video.playButton->setInteractable(false);
    UiFactory::makeCloseButton(box, "video_close", {240, 256, 180, 50}, modal.panel,
                               Theme::kHeadingFont);
    video.statusLabel = &status;
    video.connect();

    if (daily != nullptr) {
        VideoRewards* videoRef = &video;
        daily->onNewDay.add([videoRef] { videoRef->onNewDay(); });
    }
    return {modal.panel, adConfig, bridge, rewardedVideo, video};
}
