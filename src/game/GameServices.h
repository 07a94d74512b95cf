#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "rewards/AdsSettings.h"

class AdsService;
class Audio;
class DeviceClock;
class HttpGetter;
class PurchaseService;
class Rng;
class SaveExchange;
class Screens;
class Store;

// What the game's screens are built with: the platform services of this run.
struct GameServices {
    Store& store;
    Rng& rng;
    const DeviceClock& deviceClock;
    Screens& screens;
    Audio& audio;
    HttpGetter* http = nullptr;
    // Where the network clock asks for the time; empty when there is no time service.
    std::string timeServiceUrl;
    std::function<Vec2()> screenSize;
    // The advertising and purchase services; null where a test builds no ads or shop.
    AdsService* ads = nullptr;
    PurchaseService* purchases = nullptr;
    AdsSettings adsSettings{};
    // Shows a message once the next game screen is up (an import builds the screen again).
    std::function<void(std::string)> tellOnNextScreen{};
    // Export and import of the save as a file; null where the platform offers none.
    SaveExchange* saveExchange = nullptr;
};
