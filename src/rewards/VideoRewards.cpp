#include "rewards/VideoRewards.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "hero/SaturatingSum.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/base/Rng.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "rewards/RewardedVideo.h"
#include "time/Countdown.h"

namespace {
constexpr std::int32_t kLeastDiamonds = 3;
constexpr std::int32_t kMostDiamonds = 10;
constexpr float kMessageSeconds = 2;
}  // namespace

std::int32_t VideoRewards::videosLeft() const {
    return store_.getInt(kCountKey, kVideosPerDay);
}

void VideoRewards::setVideosLeft(std::int32_t value) {
    const std::int32_t count = std::max(value, 0);
    store_.setInt(kCountKey, count);
    if (videoTimes_txt != nullptr) {
        LabelValue::write(*videoTimes_txt, "\\d+", 0, count);
    }
}

void VideoRewards::connect() {
    assert(rewardedVideo != nullptr && "link the video panel to its manager before connecting");
    setVideosLeft(StoredRange::read(store_, kCountKey, kVideosPerDay, 0, kVideosPerDay));
    rewardedVideo->onVideoNOReady.add([this] {
        if (btn_play != nullptr) {
            btn_play->setInteractable(false);
        }
    });
    rewardedVideo->onVideoReady.add([this] {
        if (btn_play != nullptr) {
            btn_play->setInteractable(seeShown() && videosLeft() > 0);
        }
    });
    rewardedVideo->onVideoComplete.add([this] { onVideoReward(); });
    rewardedVideo->onTimeToLoadads.add([this] { showCooldown(); });
    showCooldown();
    if (btn_play != nullptr) {
        btn_play->onClick.add([this] { rewardedVideo->showRewardedVideo(); });
    }
}

void VideoRewards::update() {
    setVideosLeft(videosLeft());
}

bool VideoRewards::seeShown() const {
    return timeToLoadads_txt_see != nullptr && timeToLoadads_txt_see->object().active();
}

void VideoRewards::showCooldown() {
    const std::int32_t left = rewardedVideo->cooldownSeconds;
    if (timeToLoadads_txt_nosee != nullptr) {
        timeToLoadads_txt_nosee->setText(std::to_string(left));
    }
    if (timeToLoadads_txt_see != nullptr) {
        timeToLoadads_txt_see->object().setActive(left <= 0);
    }
    if (timeToLoadads_txt_nosee != nullptr) {
        timeToLoadads_txt_nosee->object().setActive(!seeShown());
    }
}

void VideoRewards::onVideoReward() {
    const std::int32_t left = videosLeft();
    if (left <= 0) {
        Log::write("VideoRewards: no videos left today, nothing paid");
        return;
    }
    const std::int32_t diamonds = rng_.range(kLeastDiamonds, kMostDiamonds + 1);
    if (heroRecord != nullptr) {
        heroRecord->setDiamonds(saturatingSum(heroRecord->diamonds(), diamonds));
    }
    const std::string text = "第" + std::to_string(kVideosPerDay + 1 - left) + "次-->获得钻石" +
                             std::to_string(diamonds);
    if (Object* message = FloatingMessages::show(text)) {
        if (Countdown* countdown = message->findComponent<Countdown>()) {
            countdown->setTimeBeforeDisable(kMessageSeconds);
        }
    }
    setVideosLeft(left - 1);
}

void VideoRewards::onNewDay() {
    setVideosLeft(kVideosPerDay);
}
