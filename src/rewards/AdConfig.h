#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "rewards/AdsSettings.h"

class Object;

// The advertising ids and the release switch. While the build is not public the
// developer's test button shows and every ad request asks for test ads.
class AdConfig : public Component {
public:
    explicit AdConfig(const AdsSettings& settings)
        : ads_appid(settings.appId),
          ads_adUnitId(settings.rewardedUnitId),
          ISPUBLIC(settings.isPublic),
          bannerUnitId(settings.bannerUnitId),
          testDeviceId(settings.testDeviceId) {}

    const std::string ads_appid;
    const std::string ads_adUnitId;
    const bool ISPUBLIC;
    Object* testBut = nullptr;
    const std::string bannerUnitId;
    const std::string testDeviceId;

    void init();
};
