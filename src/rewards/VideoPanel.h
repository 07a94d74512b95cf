#pragma once

#include "rewards/AdsSettings.h"

class ADSManage;
class AdsService;
class AdsSdkBridge;
class ADSDATA;
class DeviceClock;
class Object;
class DailyTimer;
class Rng;
class Store;
class HeroRecord;
class VideoPlaneData;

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
        ADSDATA& adsData;
        AdsSdkBridge& bridge;
        ADSManage& manage;
        VideoPlaneData& video;
    };

    // `daily` may be null: the day's count then resets only with a new game.
    static Built build(Object& root, Object& panels, const Services& services, HeroRecord& record,
                       DailyTimer* daily);
};
