#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clock/TimeSpan.h"
#include "engine/scene/Component.h"
#include "save/StoreKeys.h"
#include "ui/MessagePrefab.h"

class Audio;
class Button;
class Label;
class Object;
class Rng;
class Store;
class HeroRecord;

// The life tree: a level from 1 to 10 bought with materials and money, and a harvest
// every 8 hours of network time that pays a burst of single rewards, each one energy or
// one diamond. Only the level and the time of the last harvest are stored; the labels
// show everything derived from the level.
class LifeTree : public Component {
public:
    LifeTree(Store& store, HeroRecord& record, Rng& rng);

    static constexpr std::string_view kLevelKey = storekeys::kLifeTreeLevel;
    static constexpr std::string_view kHarvestKey = storekeys::kLifeTreeHarvest;
    static constexpr std::int32_t kMinLevel = 1;
    static std::int32_t maxLevel();
    // The time between harvests (balance.tsv life_tree.harvest_hours).
    static double harvestSeconds();
    // What the tree at a level brings per harvest, and what its next level costs
    // (balance.tsv).
    struct LevelValues {
        std::int32_t rewards;
        std::int32_t common;
        std::int32_t rare;
        std::int32_t money;
    };
    static LevelValues valuesAt(std::int32_t level);

    Label* treeLevelLabel = nullptr;
    Label* harvestCountLabel = nullptr;
    Label* upgradeCommonLabel = nullptr;
    Label* upgradeRareLabel = nullptr;
    Label* upgradeMoneyLabel = nullptr;
    std::string rewardSound = "reward";
    Audio* audio = nullptr;
    Button* upgradeButton = nullptr;
    Label* harvestTimeLabel = nullptr;
    Object* harvestButton = nullptr;
    // Where the single rewards' messages come from and appear (the second template).
    MessagePrefab rewardMessage;
    Object* messageParent = nullptr;

    std::int32_t treeLevel() const;
    // Brought into 1..10; also sets the four derived values and stores the level.
    void setTreeLevel(std::int32_t value);
    std::int32_t harvestCount() const;
    std::int32_t upgradeCommonMaterials() const;
    std::int32_t upgradeRareMaterials() const;
    std::int32_t upgradeMoney() const;

    void upgradeTree();
    void harvest();

protected:
    void start() override;
    void update() override;

private:
    // The time to the next harvest by the network clock; nothing while the clock is unset.
    // The first call with the clock set starts the first wait.
    std::optional<TimeSpan> remaining();
    void announce(bool energy);

    Store& store_;
    HeroRecord& record_;
    Rng& rng_;
};
