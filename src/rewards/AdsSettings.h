#pragma once

#include <string>

// The advertising ids of this build and its release switch, from the settings file.
struct AdsSettings {
    std::string appId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    std::string testDeviceId;
    bool isPublic = false;
};
