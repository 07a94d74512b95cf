/*
 * Runs one rewarded video at a time through load, show, reward and close, and a single banner
 * beside it. loadRewardedVideo creates the video and hooks its events; a failed load, a reward, a
 * close without reward or a load that stays silent too long all end in drop, which empties
 * rewardedAd so that the next loadRewardedVideo call can create another. Handlers of a rewarded
 * video may still run after it was dropped, so those that change state first compare it with
 * rewardedAd.
 */
#include "rewards/AdsSdkBridge.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "rewards/AdConfig.h"

namespace {
// Two are plenty: a dropped video only has its closed event still to come.
constexpr std::size_t kRetiredKept = 2;
}  // namespace

AdsSdkBridge::AdsSdkBridge(AdsService& sdk, const AdConfig& adConfig)
    : appId(adConfig.ads_appid),
      adUnitId(adConfig.ads_adUnitId),
      bannerUnitId(adConfig.bannerUnitId),
      sdk_(sdk),
      adConfig_(adConfig) {}

// Takes both ids from the config again, so a value written to these public fields before start
// does not last.
void AdsSdkBridge::start() {
    appId = adConfig_.ads_appid;
    adUnitId = adConfig_.ads_adUnitId;
}

void AdsSdkBridge::update() {
    if (!loading_) {
        return;
    }
    // Unscaled time, so slowing or stopping the game's time does not stretch the wait.
    loadingSeconds_ += object().world()->time().unscaledDeltaTime;
    if (loadingSeconds_ >= kLoadGiveUpSeconds) {
        Log::write("AdsSdkBridge: the video load gave no answer, starting a new one");
        drop();
    }
}

void AdsSdkBridge::init() {
    if (!isSeted()) {
        return;
    }
    sdk_.setPauseWhileShowing(true);
    sdk_.initialize(appId);
}

void AdsSdkBridge::loadRewardedVideo() {
    // Callers may ask as often as they like: while a video is loading, loaded or on screen,
    // rewardedAd is set and the call does nothing.
    if (!isSeted() || rewardedAd != nullptr) {
        return;
    }
    rewardedAd = sdk_.createRewardedVideo(adUnitId);
    // Used by the check below only as an identity. A dropped video still held in retired_ keeps
    // its address, so a new one cannot be mistaken for it.
    RewardedVideoAd* ad = rewardedAd.get();
    // Events of a video already dropped (a late or repeated one) change nothing.
    auto current = [this, ad] { return rewardedAd.get() == ad; };
    ad->onLoaded.add([this, current] {
        HandleRewardedAdLoaded();
        if (current()) {
            loading_ = false;
        }
    });
    ad->onFailedToLoad.add([this, current](const std::string& message) {
        if (current()) {
            HandleRewardedAdFailedToLoad(message);
        } else {
            Log::write("HandleRewardedAdFailedToLoad event received with message: " + message);
        }
    });
    ad->onOpening.add([this] { HandleRewardedAdOpening(); });
    ad->onFailedToShow.add(
        [this](const std::string& message) { HandleRewardedAdFailedToShow(message); });
    ad->onEarnedReward.add([this, current](const AdReward& reward) {
        if (current()) {
            HandleUserEarnedReward(reward);
        } else {
            Log::write("HandleUserEarnedReward ignored: that video has been rewarded already");
        }
    });
    ad->onClosed.add([this, current] {
        HandleRewardedAdClosed();
        // Still current after closing: it earned nothing. A shown video cannot be shown
        // again, so it goes and the next tick loads a new one, as after a failed load.
        if (current()) {
            drop();
        }
    });
    // Set before load, so that an answer raised from inside load itself is not overwritten and
    // then timed as a silent one.
    loading_ = true;
    loadingSeconds_ = 0;
    ad->load(CreateAdRequest());
}

void AdsSdkBridge::showRewardedVideo() {
    if (isReady()) {
        rewardedAd->show();
    }
}

void AdsSdkBridge::loadBanner() {
    if (bannerUnitId.empty() || bannerView != nullptr) {
        return;
    }
    bannerView = sdk_.createBanner(bannerUnitId, BannerSize::Standard, AdPosition::Top);
    bannerView->onLoaded.add([this] { HandleOnAdLoaded(); });
    bannerView->load(CreateAdRequest());
}

AdRequest AdsSdkBridge::CreateAdRequest() const {
    AdRequest request;
    if (!adConfig_.ISPUBLIC) {
        request.testDeviceIds.push_back(adConfig_.testDeviceId);
    }
    return request;
}

void AdsSdkBridge::HandleRewardedAdLoaded() {
    Log::write("HandleRewardedAdLoaded event received");
}

void AdsSdkBridge::HandleRewardedAdFailedToLoad(const std::string& message) {
    Log::write("HandleRewardedAdFailedToLoad event received with message: " + message);
    drop();
}

void AdsSdkBridge::HandleRewardedAdOpening() {
    Log::write("HandleRewardedAdOpening event received");
}

void AdsSdkBridge::HandleRewardedAdFailedToShow(const std::string& message) {
    Log::write("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdsSdkBridge::HandleUserEarnedReward(const AdReward& reward) {
    // The network's own reward is not what the game pays.
    (void)reward.type;
    (void)reward.amount;
    // Dropped before the hook is raised: listeners already find no current video, and a repeated
    // reward or the closed event that follows fails the current() check, so one video pays once.
    drop();
    onVideoComplete.raise();
}

void AdsSdkBridge::HandleRewardedAdClosed() {
    Log::write("HandleRewardedAdClosed event received");
}

void AdsSdkBridge::HandleOnAdLoaded() {
    if (bannerView != nullptr) {
        bannerView->show();
    }
    Log::write("HandleAdLoaded event received");
}

// Moves the video aside instead of destroying it, because the caller may be one of that video's
// own handlers. With two kept, a third drop makes the list three long and destroys the oldest.
void AdsSdkBridge::drop() {
    loading_ = false;
    if (rewardedAd == nullptr) {
        return;
    }
    retired_.push_back(std::move(rewardedAd));
    if (retired_.size() > kRetiredKept) {
        retired_.erase(retired_.begin());
    }
}
