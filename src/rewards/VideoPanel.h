#pragma once

class ADSManage;
class AdsSdkBridge;
class ADSDATA;
class Object;
class OndayCallback;
class UISeter;
class VideoPlaneData;
struct GameServices;

// Builds the rewarded-video pieces of the game screen: the ad settings, the service
// bridge and the cooldown manager on objects that stay shown, and the watch-video panel,
// a hidden modal under `panels`. The caller wires its own button to open the panel.
class VideoPanel {
public:
    struct Built {
        Object& panel;
        ADSDATA& adsData;
        AdsSdkBridge& bridge;
        ADSManage& manage;
        VideoPlaneData& video;
    };

    // `daily` may be null: the day's count then resets only with a new game.
    static Built build(Object& root, Object& panels, GameServices& services, UISeter& record,
                       OndayCallback* daily);
};
