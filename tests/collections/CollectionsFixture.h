/*
 * Puts up a test game with a hero record, builds both collection panels under the scene's root and
 * runs one frame, so that their components have started before a test looks at them. The random
 * generator has a fixed seed, which makes runs repeatable. The accessors hand out references into
 * the fixture's own game, so none of them may be used after the fixture is gone.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "collections/Artifacts.h"
#include "collections/CollectionPanels.h"
#include "collections/Skills.h"
#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "support/StoreFile.h"
#include "support/TestGame.h"

// The hero record of the game screen with both lists built beside it and started.
class CollectionsFixture {
public:
    explicit CollectionsFixture(std::unique_ptr<Store> store = Store::inMemory())
        : game_({.store = std::move(store), .seed = 20240611}),
          record_(game_.startRecord()),
          built_(CollectionPanels::build(game_.harness().root(), game_.harness().root(), record_,
                                         game_.rng())) {
        game_.harness().frame();
    }

    HeroRecord& record() { return record_; }
    Skills& talents() { return built_.skills; }
    Artifacts& objects() { return built_.artifacts; }
    CollectionPanels::Built& built() { return built_; }
    Store& store() { return game_.store(); }
    Harness& harness() { return game_.harness(); }
    Rng& rng() { return game_.rng(); }

    // Level 10 with "精良宽剑" (64 + 50) and "胸甲" (16 + 20): attack plus defence is 150.
    void equipAttack114Defence36() {
        record_.setLevel(10);
        record_.setWeaponName("精良宽剑");
        record_.setShieldName("胸甲");
        // A failed ASSERT returns from this method only; the calling test carries on.
        ASSERT_EQ(record_.weapon(), 114);
        ASSERT_EQ(record_.shield(), 36);
    }

    // The texts of the shown slots, in slot order.
    static std::vector<std::string> shownTexts(const Object& list) {
        std::vector<std::string> texts;
        for (const auto& slot : list.children()) {
            if (slot->active()) {
                texts.push_back(slot->getComponent<Label>()->text());
            }
        }
        return texts;
    }

private:
    // Members are built in the order declared here: record_ comes out of game_, and built_ needs
    // both, so game_ has to stay first.
    TestGame game_;
    HeroRecord& record_;
    CollectionPanels::Built built_;
};
