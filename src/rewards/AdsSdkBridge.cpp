#include "rewards/AdsSdkBridge.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "rewards/ADSDATA.h"

namespace {
// Two are plenty: a dropped video only has its closed event still to come.
constexpr std::size_t kRetiredKept = 2;
}  // namespace

AdsSdkBridge::AdsSdkBridge(AdsService& sdk, const ADSDATA& adsData)
    : appId(adsData.ads_appid),
      adUnitId(adsData.ads_adUnitId),
      bannerUnitId(adsData.bannerUnitId),
      sdk_(sdk),
      adsData_(adsData) {}

void AdsSdkBridge::start() {
    appId = adsData_.ads_appid;
    adUnitId = adsData_.ads_adUnitId;
}

void AdsSdkBridge::update() {
    if (!loading_) {
        return;
    }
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
    if (!isSeted() || rewardedAd != nullptr) {
        return;
    }
    rewardedAd = sdk_.createRewardedVideo(adUnitId);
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
    loading_ = true;
    loadingSeconds_ = 0;
    ad->load(CreateAdRequest());
}

void AdsSdkBridge::ShowRewardedVideo() {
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
    if (!adsData_.ISPUBLIC) {
        request.testDeviceIds.push_back(adsData_.testDeviceId);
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
