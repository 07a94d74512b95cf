#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "lifetree/LifeTree.h"
#include "lifetree/LifeTreePanel.h"
#include "support/MessageLog.h"
#include "support/TestGame.h"
#include "time/NetworkClock.h"

// The life tree panel built by the game screen's code beside the hero record, with a
// network clock set by hand. Reward messages stay on screen so a test can count them.
class LifeTreeFixture {
    TestGame game_;

public:
    static inline const DateTime kStart{2027, 1, 5, 8, 0, 0};

    explicit LifeTreeFixture(std::unique_ptr<Store> store = Store::inMemory(),
                             std::uint64_t seed = 7)
        : game_({.store = std::move(store), .seed = seed}), messages_(game_.harness().root()) {
        game_.captureLog();
        Object& root = game_.harness().root();
        clock = &root.addChild("NetWorkTime")
                     .addComponent<NetworkClock>(nullptr, "", game_.store(), game_.deviceClock());
        record = &game_.startRecord();
        rewardPlace = &root.addChild("reward_place");
        LifeTreePanel::Built built = LifeTreePanel::build(
            root, {game_.store(), *record, game_.rng(), game_.audio(),
                   FloatingMessages::standardPrefab(0.6f, 1000.0f), *rewardPlace});
        panel = &built.panel;
        tree = &built.tree;
    }

    void open() { panel->setActive(true); }
    void close() { panel->setActive(false); }
    void frameAt(DateTime now) {
        clock->setTime(now);
        // Energy regeneration would blur what a harvest grants: its mark stays on the clock.
        NetworkClock::saveTime(HeroRecord::kEnergyClockKey, now);
        game_.harness().frame();
    }
    bool harvestShown() const { return tree->harvestButton().active(); }
    std::string countdown() const { return tree->harvestTimeLabel().text(); }
    std::vector<std::string> rewardTexts() const {
        std::vector<std::string> texts;
        for (const auto& child : rewardPlace->children()) {
            texts.push_back(child->getComponent<FloatingMessages>()->text->text());
        }
        return texts;
    }
    // The four derived labels' numbers: rewards per harvest and the three prices.
    std::vector<int> derived() const {
        return {tree->harvestCount(), tree->upgradeCommonMaterials(), tree->upgradeRareMaterials(),
                tree->upgradeMoney()};
    }

    Store& store() { return game_.store(); }
    Harness& harness() { return game_.harness(); }
    const MessageLog& messages() const { return messages_; }

    NetworkClock* clock = nullptr;
    HeroRecord* record = nullptr;
    Object* panel = nullptr;
    LifeTree* tree = nullptr;
    Object* rewardPlace = nullptr;
    SilentAudio& audio = game_.audio();
    std::vector<std::string>& logLines = game_.logLines();

private:
    MessageLog messages_;
};
