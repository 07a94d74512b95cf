#pragma once

#include "engine/services/SimulatedAdsService.h"
#include "engine/services/SimulatedPurchaseService.h"

// The game's words for the simulated services' screens, from the text table: the engine
// below the tables keeps no words of its own.
class ServiceWords {
public:
    static SimulatedAdsService::Words ads();
    // The default options with the game's words.
    static SimulatedAdsService::Options adOptions();
    static SimulatedPurchaseService::Words purchases();
};
