#pragma once

#include "rewards/AdsSettings.h"

class RewardedVideo;
class AdsService;
class AdsSdkBridge;
class AdConfig;
class DeviceClock;
class Object;
class DailyTimer;
class Rng;
class Store;
class HeroRecord;
class VideoRewards;

// Builds the rewarded-video pieces of the game screen: the ad settings, the service
// bridge and the cooldown manager on objects that stay shown, and the watch-video panel,
// a hidden modal under `panels`. The caller wires its own button to open the panel.
class VideoPanel {
public:
    // The run's services the panel uses.
    struct Services {
        Store& store;
        Rng& rng;
        const DeviceClock& deviceClock;
        AdsService& ads;
        AdsSettings adsSettings;
    };

    struct Built {
        Object& panel;
        AdConfig& adConfig;
        AdsSdkBridge& bridge;
        RewardedVideo& rewardedVideo;
        VideoRewards& video;
    };

    // `daily` may be null: the day's count then resets only with a new game.
    static Built build(Object& root, Object& panels, const Services& services, HeroRecord& record,
                       DailyTimer* daily);
};
