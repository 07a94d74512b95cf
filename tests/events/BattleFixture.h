#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/BattleEvents.h"
#include "events/EventFixture.h"
#include "monsters/MonsterCards.h"
#include "monsters/MonsterPicker.h"
#include "tables/GameTables.h"

// The event engine with the battles, the monster picker and the card counts, as the game
// screen wires them. Rows are forced through forcedEventRow, so a test picks the class.
class BattleFixture : public EventFixture {
public:
    // Square 2 is a plain ("平原"), square 19 the demon king's castle.
    static constexpr int kPlain = 2;
    static constexpr int kCastle = 19;

    explicit BattleFixture(std::uint64_t seed = 1) : EventFixture(seed) {
        Object& root = harness.root();
        monsters = &root.addChild("MonstyData").addComponent<MonsterPicker>(rng);
        cards = &root.addChild("WarcraftCardData").addComponent<MonsterCards>(store());
        Object& heroObject = control->object();
        battles = &heroObject.addComponent<BattleEvents>(*control, *monsters, *cards);
        harness.frame();
    }

    // One battle of the given event row on the plain, as a landing there starts it.
    void fight(int row) {
        control->setForcedEventRow(row + 1);
        landOn(kPlain);
        control->setForcedEventRow(0);
    }
    // Makes `row` the current event with a won fight, so a test can run a handler on its
    // own and read the text exactly as the handler leaves it, before the later steps.
    void enterRow(int row) {
        const std::int32_t forcedBattleOutcome = control->forcedBattleOutcome();
        control->setForcedBattleOutcome(2);
        fight(row);
        control->setForcedBattleOutcome(forcedBattleOutcome);
    }
    std::int32_t cardTotal() const {
        std::int32_t total = 0;
        for (std::int32_t i = 0; i < 30; ++i) {
            total += cards->cardOf(i);
        }
        return total;
    }
    // `count` mission cards, the first `shown` of them holding a mission.
    std::vector<FakeMission*> addShownMissions(int count, int shown) {
        std::vector<FakeMission*> missions;
        int i = 0;
        for (Object* slot : addMissionSlots(count)) {
            slot->setActive(i++ < shown);
            missions.push_back(slot->getComponent<FakeMission>());
        }
        return missions;
    }

    MonsterPicker* monsters = nullptr;
    MonsterCards* cards = nullptr;
    BattleEvents* battles = nullptr;
};
