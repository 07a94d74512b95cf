#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Hook.h"

// What goes with a load: test devices get test ads, never paid ones.
struct AdRequest {
    std::vector<std::string> testDeviceIds;
};

// What the network says a watched video is worth; the game pays its own reward.
struct AdReward {
    std::string type;
    double amount = 0;
};

// One rewarded video of the advertising service. Its events are raised on the frame
// thread, never from inside the call that caused them.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;

    // Later raises onLoaded or onFailedToLoad.
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Raises onOpening, then onEarnedReward (watched to the end) and onClosed; or
    // onFailedToShow when there is nothing to show.
    virtual void show() = 0;

    Hook<> onLoaded;
    Hook<std::string> onFailedToLoad;
    Hook<> onOpening;
    Hook<std::string> onFailedToShow;
    Hook<AdReward> onEarnedReward;
    Hook<> onClosed;
};

enum class BannerSize { Standard };
enum class AdPosition { Top };

class BannerAd {
public:
    virtual ~BannerAd() = default;

    // Later raises onLoaded when there is a banner to show.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;

    Hook<> onLoaded;
};

// The advertising service as the game sees it.
class AdsService {
public:
    virtual ~AdsService() = default;

    // Whether the game's time stands still while a video is shown.
    virtual void setPauseWhileShowing(bool pause) = 0;
    virtual void initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<RewardedVideoAd> createRewardedVideo(std::string_view unitId) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(std::string_view unitId, BannerSize size,
                                                   AdPosition position) = 0;
};
