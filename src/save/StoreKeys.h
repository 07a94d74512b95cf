#pragma once

#include <array>
#include <string>
#include <string_view>

// Every name the game stores a value under. Saves already on players' disks hold these
// bytes, so a key is never respelled, even where it is misspelt ("PARTERNNAME",
// "isbuyed", "VIDIEOTIME"): a changed byte loses that value in every save. The store
// keeps integers and strings; the comment on each group says which.
//
// A namespace of constants and builders, not a class: there is nothing to construct, and
// every owner reads the names it needs without a reference to pass around. It includes
// nothing of the game, so any folder may include it without making a circle.
namespace storekeys {

// The hero record (integers, the equipment names strings).
inline constexpr std::string_view kEnergy = "PLAYTIMES";
inline constexpr std::string_view kDiamonds = "DIAMONDS";
inline constexpr std::string_view kLevel = "LEVEL";
inline constexpr std::string_view kExperienceNeeded = "NEEDEXP";
inline constexpr std::string_view kCommonMaterials = "NORMALASSETS";
inline constexpr std::string_view kRareMaterials = "NICEASSETS";
inline constexpr std::string_view kMoney = "MONEY";
inline constexpr std::string_view kFame = "POWER";
inline constexpr std::string_view kYear = "YEAR";
inline constexpr std::string_view kMonth = "MONTH";
inline constexpr std::string_view kDay = "DAY";
inline constexpr std::string_view kWeaponName = "WEAPONNAME";
inline constexpr std::string_view kArmourName = "SHIELDNAME";
inline constexpr std::string_view kPartnerName = "PARTERNNAME";
inline constexpr std::string_view kMountName = "HORSENAME";
// The network time energy was last given back for (a stored timestamp).
inline constexpr std::string_view kEnergyClock = "UISETER_PREGAMETTIME";

// The story shown in the middle of the board (a string).
inline constexpr std::string_view kStoryText = "PROESS_TEXT";

// Settings (integers).
inline constexpr std::string_view kSoundOn = "SETTINGS_SOUND_ON";
inline constexpr std::string_view kVolume = "SETTINGS_VOLUME";
inline constexpr std::string_view kAutoRoll = "AUTO_ROLL";
// The text size of the story, the messages and the panels, in percent: 100, 125 or 150.
inline constexpr std::string_view kTextSize = "TEXT_SIZE";
// Set once the first-start hint has shown; a new game keeps it.
inline constexpr std::string_view kFirstStartHintShown = "FIRST_START_HINT_SHOWN";

// Clocks (stored timestamps): the last device time seen, and the dragon's next reward.
inline constexpr std::string_view kLastSeenTime = "PREGAMETTIME";
inline constexpr std::string_view kNextRewardTime = "TIMECONTROLLER_DRAGON";

// Skills and artifacts: one string per slot, "TALENTS0", "OBJECTS3".
inline constexpr std::string_view kSkillSlots = "TALENTS";
inline constexpr std::string_view kArtifactSlots = "OBJECTS";
inline std::string slot(std::string_view list, std::size_t index) {
    return std::string(list) + std::to_string(index);
}

// A bar that keeps its values: "<bar>total" and "<bar>current" (integers).
inline std::string progressTotal(std::string_view bar) {
    return std::string(bar) + "total";
}
inline std::string progressCurrent(std::string_view bar) {
    return std::string(bar) + "current";
}

// The battlefield: the army's counts (integers), the monster's name (a string), the start
// of the fight (a stored timestamp) and the monster's health bar.
inline constexpr std::string_view kFarmers = "BATTLEFIELDPLANEDATAFARMER";
inline constexpr std::string_view kMilitia = "BATTLEFIELDPLANEDATAMILITIA";
inline constexpr std::string_view kSoldiers = "BATTLEFIELDPLANEDATASOLDIER";
inline constexpr std::string_view kKnights = "BATTLEFIELDPLANEDATAKNIGHT";
inline constexpr std::string_view kRoyalKnights = "BATTLEFIELDPLANEDATAROYALKNIGHT";
inline constexpr std::string_view kWarLeaders = "BATTLEFIELDPLANEDATAWARLEADER";
inline constexpr std::string_view kBattlefieldMonster = "BATTLEFIELDPLANEDATAMONSTYNAME";
inline constexpr std::string_view kBattlefieldStart = "BATTLEFIELDPLANEDATASTARTTIME";
inline constexpr std::string_view kBattlefieldHealthBar = "BATTLEFIELDPLANEDATAbloodProessBar";

// The battlefield menu's share flag (an integer).
inline constexpr std::string_view kMenuShare = "MenuDatashare";

// Death: when the hero died (a stored timestamp), the wait it costs in seconds and the
// three prices of paying back (integers).
inline constexpr std::string_view kDeathTime = "DIETIME";
inline constexpr std::string_view kReviveWait = "NEEDTIMETORETIRE";
inline constexpr std::string_view kReviveByFamePrice = "POWERTORETIRE";
inline constexpr std::string_view kReviveByEnergyPrice = "PLAYTIMESTORETIRE";
inline constexpr std::string_view kReviveByDiamondsPrice = "DIAMONDTORETIRE";

// The life tree: its level (an integer) and its last harvest (a stored timestamp).
inline constexpr std::string_view kLifeTreeLevel = "LIFE_LEVEL";
inline constexpr std::string_view kLifeTreeHarvest = "LIFEREWARDTIME";

// Rewarded videos: how many are left today (an integer) and when the next one loads (a
// stored timestamp).
inline constexpr std::string_view kVideosLeft = "VIDIEOTIME";
inline constexpr std::string_view kVideoLoadStart = "ADSManagestarttimeToLoadads";

// An awakening boost, by its card's object name: "WAKEUP_<card>", then "LEVEL" (an
// integer) and "STARTTIME" (a stored timestamp, present while the boost runs).
inline std::string awakening(std::string_view card) {
    return "WAKEUP_" + std::string(card);
}
inline std::string awakeningLevel(std::string_view card) {
    return awakening(card) + "LEVEL";
}
inline std::string awakeningStart(std::string_view card) {
    return awakening(card) + "STARTTIME";
}

// How many of each monster card the hero holds, by card index: "WarcraftCardData7".
inline std::string monsterCards(int index) {
    return "WarcraftCardData" + std::to_string(index);
}

// A card shop offer, by its object name: the card it offers and whether it is bought
// (integers), "BuyarcraftCardItemcard_offer_1isbuyed".
inline std::string cardShopOfferCard(std::string_view offer) {
    return "BuyarcraftCardItem" + std::string(offer) + "cardIndex";
}
inline std::string cardShopOfferBought(std::string_view offer) {
    return "BuyarcraftCardItem" + std::string(offer) + "isbuyed";
}
// The card shop's refresh at a fixed hour: the name of its timer, "BuyarcraftCardData8".
inline std::string cardShopRefresh(int hour) {
    return "BuyarcraftCardData" + std::to_string(hour);
}

// A mission, by its slot's number text: "Mission2" + a field. The label fields are
// strings, the length in seconds an integer, the creation a stored timestamp. The fields
// are plain C strings so that they append to the mission's key as they are.
inline constexpr const char* kMissionTitle = "title";
inline constexpr const char* kMissionProgress = "proess";
inline constexpr const char* kMissionObjective = "content";
inline constexpr const char* kMissionReward = "reward";
inline constexpr std::array<const char*, 4> kMissionLabels{kMissionTitle, kMissionProgress,
                                                           kMissionObjective, kMissionReward};
inline constexpr const char* kMissionLength = "TOTALTIME";
inline constexpr const char* kMissionCreated = "createTime";
inline std::string mission(std::string_view slot) {
    return "Mission" + std::string(slot);
}

// A square, by its object name: its level and its supporters (integers),
// "chess (12)level", "chess (12)supportPeople".
inline std::string squareLevel(std::string_view square) {
    return std::string(square) + "level";
}
inline std::string squareSupporters(std::string_view square) {
    return std::string(square) + "supportPeople";
}

// Timers by name. A daily timer keeps the date of its last day (a stored timestamp),
// "ONDAYCALLBACKDAILY"; a fixed-hour timer its last tick (a stored timestamp) and whether
// it fired that day (an integer), "FixedTimeCallbackBuyarcraftCardData8isoncallbacked".
inline constexpr std::string_view kDailyResetTimer = "DAILY";
inline std::string dailyTimer(std::string_view name) {
    return "ONDAYCALLBACK" + std::string(name);
}
inline std::string fixedHourTimer(std::string_view name) {
    return "FixedTimeCallback" + std::string(name);
}
inline std::string fixedHourTimerFired(std::string_view name) {
    return fixedHourTimer(name) + "isoncallbacked";
}

}  // namespace storekeys
