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
    // What the tree reaches: the record it pays, the sound of a reward and the place its
    // single rewards' messages appear, in the message template given (the second one).
    struct Links {
        Store& store;
        HeroRecord& record;
        Rng& rng;
        Audio& audio;
        MessagePrefab rewardMessage;
        Object& messageParent;
    };
    // The panel's lines, each showing its value as its first run of digits, the countdown
    // to the next harvest and the harvest button, shown when one is due.
    struct Pieces {
        Label& treeLevelLabel;
        Label& harvestCountLabel;
        Label& upgradeCommonLabel;
        Label& upgradeRareLabel;
        Label& upgradeMoneyLabel;
        Label& harvestTimeLabel;
        Object& harvestButton;
    };

    LifeTree(const Links& links, const Pieces& pieces);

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

    const Label& harvestTimeLabel() const { return pieces_.harvestTimeLabel; }
    // The harvest button, to be pressed as the player would.
    Object& harvestButton() const { return pieces_.harvestButton; }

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
    Audio& audio_;
    MessagePrefab rewardMessage_;
    Object& messageParent_;
    Pieces pieces_;
};
