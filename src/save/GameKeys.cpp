#include "save/GameKeys.h"

#include <algorithm>
#include <array>

#include "save/StoreKeys.h"

namespace {

namespace sk = storekeys;

constexpr std::array kFixedKeys = {
    sk::kEnergy,
    sk::kDiamonds,
    sk::kLevel,
    sk::kExperienceNeeded,
    sk::kCommonMaterials,
    sk::kRareMaterials,
    sk::kMoney,
    sk::kFame,
    sk::kYear,
    sk::kMonth,
    sk::kDay,
    sk::kWeaponName,
    sk::kArmourName,
    sk::kPartnerName,
    sk::kMountName,
    sk::kEnergyClock,
    sk::kStoryText,
    sk::kSoundOn,
    sk::kVolume,
    sk::kAutoRoll,
    sk::kTextSize,
    sk::kFirstStartHintShown,
    sk::kLastSeenTime,
    sk::kNextRewardTime,
    sk::kMenuShare,
    sk::kDeathTime,
    sk::kReviveWait,
    sk::kReviveByFamePrice,
    sk::kReviveByEnergyPrice,
    sk::kReviveByDiamondsPrice,
    sk::kLifeTreeLevel,
    sk::kLifeTreeHarvest,
    sk::kVideosLeft,
    sk::kVideoLoadStart,
};

// The families of keys built from an index or an object's name (StoreKeys.h says how).
constexpr std::array<std::string_view, 11> kFamilies = {
    sk::kSkillSlots,         // "TALENTS3"
    sk::kArtifactSlots,      // "OBJECTS0"
    "BATTLEFIELDPLANEDATA",  // the army, the monster, its start and its health bar
    "WAKEUP_",               // an awakening boost's level and start
    "WarcraftCardData",      // a monster card's count
    "BuyarcraftCardItem",    // a card shop offer
    "Mission",               // a mission's fields
    "chess (",               // a square's level and supporters
    "ONDAYCALLBACK",         // a daily timer
    "FixedTimeCallback",     // a fixed-hour timer
    "BuyarcraftCardData",    // the card shop's refresh timer by its own name
};

}  // namespace

bool GameKeys::used(std::string_view key) {
    if (std::find(kFixedKeys.begin(), kFixedKeys.end(), key) != kFixedKeys.end()) {
        return true;
    }
    return std::any_of(kFamilies.begin(), kFamilies.end(), [key](std::string_view family) {
        return key.size() > family.size() && key.substr(0, family.size()) == family;
    });
}
