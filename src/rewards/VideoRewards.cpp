/*
 * Keeps the day's count of videos in the store and turns the manager's events into labels, a
 * playable button and diamonds. After connect() has subscribed, a click asks the manager to play,
 * and its completion event comes back to onVideoReward(), which pays and lowers the count.
 * showState() derives the button and the other labels from the count, the cooldown and the
 * manager's readiness.
 */
#include "rewards/VideoRewards.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "hero/SaturatingSum.h"
#include "rewards/RewardedVideo.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"

std::int32_t VideoRewards::videosPerDay() {
    return tunedInt("video.videos_per_day");
}

std::int32_t VideoRewards::videosLeft() const {
    return store_.getInt(kCountKey, videosPerDay());
}

void VideoRewards::setVideosLeft(std::int32_t value) {
    const std::int32_t count = std::max(value, 0);
    store_.setInt(kCountKey, count);
    if (videoTimesLabel != nullptr) {
        LabelValue::write(*videoTimesLabel, "\\d+", 0, count);
    }
}

void VideoRewards::connect() {
    assert(rewardedVideo != nullptr && "link the video panel to its manager before connecting");
    // The stored count is read against the limits 0 and videosPerDay(), then written back, so the
    // store and the label start out with the same number.
    setVideosLeft(StoredRange::read(store_, kCountKey, videosPerDay(), 0, videosPerDay()));
    rewardedVideo->onVideoNOReady.add([this] { showState(); });
    rewardedVideo->onVideoReady.add([this] { showState(); });
    rewardedVideo->onVideoComplete.add([this] { onVideoReward(); });
    rewardedVideo->onTimeToLoadads.add([this] { showState(); });
    showState();
    if (playButton != nullptr) {
        playButton->onClick.add([this] { rewardedVideo->showRewardedVideo(); });
    }
}

void VideoRewards::update() {
    setVideosLeft(videosLeft());
    showState();
}

// The day's end outranks the cooldown: with 0 videos left and 12 seconds to go, `cooling` is false
// and the status says the day is over. With 3 left and 12 seconds, the wait label shows 12 and the
// status is blank.
void VideoRewards::showState() {
    const std::int32_t cooldown = rewardedVideo->cooldownSeconds;
    const bool dayOver = videosLeft() <= 0;
    const bool cooling = !dayOver && cooldown > 0;
    const bool ready = !dayOver && !cooling && rewardedVideo->isReady();
    // `cooling` is not kept, as it follows from the other fields. An empty shown_ equals no state,
    // so the first call writes everything.
    const Shown now{cooldown, dayOver, ready};
    if (shown_ == now) {
        return;
    }
    shown_ = now;
    if (videoWaitLabel != nullptr) {
        videoWaitLabel->setText(std::to_string(cooldown));
        videoWaitLabel->object().setActive(cooling);
    }
    if (videoReadyLabel != nullptr) {
        videoReadyLabel->object().setActive(ready);
    }
    if (statusLabel != nullptr) {
        statusLabel->setText(dayOver   ? gameText("video.day_over")
                             : cooling ? std::string()
                             : ready   ? gameText("video.ready")
                                       : gameText("video.loading"));
    }
    if (playButton != nullptr) {
        playButton->setInteractable(ready);
    }
}

void VideoRewards::onVideoReward() {
    const std::int32_t left = videosLeft();
    if (left <= 0) {
        Log::write("VideoRewards: no videos left today, nothing paid");
        return;
    }
    const std::int32_t diamonds =
        rng_.range(tunedInt("video.least_diamonds"), tunedInt("video.most_diamonds") + 1);
    if (heroRecord != nullptr) {
        heroRecord->setDiamonds(saturatingSum(heroRecord->diamonds(), diamonds));
    }
    // Numbers the video within the day, so `left` must be the count before this one is taken off:
    // with 5 a day, 5 left gives 5 + 1 - 5 = 1, and 1 left gives 5.
    const std::string text =
        gameText("video.reward", {{"count", std::to_string(videosPerDay() + 1 - left)},
                                  {"diamonds", std::to_string(diamonds)}});
    if (Object* message = FloatingMessages::show(text)) {
        if (Countdown* countdown = message->findComponent<Countdown>()) {
            countdown->setTimeBeforeDisable(tunedReal("video.message_seconds"));
        }
    }
    // The count falls even when no hero record is linked. The button and the status follow at the
    // next showState().
    setVideosLeft(left - 1);
}

void VideoRewards::onNewDay() {
    setVideosLeft(videosPerDay());
}
