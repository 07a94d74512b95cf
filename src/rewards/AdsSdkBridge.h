#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"
#include "engine/services/AdsService.h"

class AdConfig;

// The one class that talks to the advertising service: it initialises it, keeps one
// rewarded video at a time and a banner, and turns the service's events into log lines
// and the video-complete hook.
class AdsSdkBridge : public Component {
public:
    AdsSdkBridge(AdsService& sdk, const AdConfig& adConfig);

    std::string appId;
    std::string adUnitId;
    std::unique_ptr<RewardedVideoAd> rewardedAd;
    Hook<> onVideoComplete;
    std::unique_ptr<BannerAd> bannerView;
    std::string bannerUnitId;

    bool isSeted() const { return !appId.empty() && !adUnitId.empty(); }
    bool isReady() const { return rewardedAd != nullptr && rewardedAd->isLoaded(); }
    bool isnull() const { return rewardedAd == nullptr; }

    void init();
    void loadRewardedVideo();
    void showRewardedVideo();
    void loadBanner();
    AdRequest CreateAdRequest() const;

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdClosed();
    void HandleOnAdLoaded();

    // A load that has not answered after this long is given up, so that a service that
    // never answers cannot keep videos away for the rest of the session.
    static constexpr double kLoadGiveUpSeconds = 60;

protected:
    void start() override;
    void update() override;

private:
    void drop();

    AdsService& sdk_;
    const AdConfig& adConfig_;
    // Dropped videos are kept a little: one is dropped from inside its own event, and its
    // closed event still follows its reward.
    std::vector<std::unique_ptr<RewardedVideoAd>> retired_;
    double loadingSeconds_ = 0;
    bool loading_ = false;
};
