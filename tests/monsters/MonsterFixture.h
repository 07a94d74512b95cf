/*
 * Builds the complete game screen for the monster tests and gives them short ways to act as a
 * player and read the result. Construction starts the log capture, builds the screen, looks up the
 * components that tests use directly, and steps one frame. After that a test sets the network
 * clock, presses buttons by object name, steps frames and reads texts, counts and messages. Until
 * setClock() is called the game has no network time, and some tests rely on that. A test that
 * restarts the game makes a second fixture from the same store file.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/Square.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/ProgressBar.h"
#include "monsters/Battlefield.h"
#include "monsters/BattlefieldMenu.h"
#include "monsters/BattlefieldPanel.h"
#include "monsters/CardShop.h"
#include "monsters/CardShopOffer.h"
#include "monsters/MonsterCards.h"
#include "monsters/SummonOffer.h"
#include "support/Harness.h"
#include "support/TestGame.h"
#include "tables/GameTables.h"
#include "time/NetworkClock.h"
#include "ui/ScreenRegistry.h"

// The whole game screen, built by its own code on a headless harness with a network clock
// that the test sets by hand. Frames are stepped by hand; log lines are collected.
class MonsterFixture {
public:
    static inline const DateTime kMorning{2027, 1, 5, 9, 0, 0, 0, DateTimeKind::Local};

    // The seed is fixed so that the random draws are the same in every run. kMorning is just the
    // device time here; the network clock stays unset.
    explicit MonsterFixture(std::unique_ptr<Store> store = Store::inMemory(),
                            std::uint64_t seed = 7)
        : game_({.store = std::move(store),
                 .seed = seed,
                 .deviceTime = kMorning,
                 .utcOffsetSeconds = 8 * 3600}) {
        // Captured before the screen is built, so that lines logged while the save is being loaded
        // are kept too.
        game_.captureLog();
        game_.buildScreen();
        Object& root = harness_.root();
        // These components belong to the screen's objects; the fixture just points at them and
        // must not delete them.
        clock = root.findComponent<NetworkClock>();
        field = root.findComponent<Battlefield>();
        menu = root.findComponent<BattlefieldMenu>();
        record = root.findComponent<HeroRecord>();
        cards = root.findComponent<MonsterCards>();
        shop = root.findComponent<CardShop>();
        // A running world wakes the registry before the screen code fills it in.
        const ScreenRegistry* registry = root.findComponent<ScreenRegistry>();
        // A static call, so each new fixture has to point the messages at the objects of its own
        // screen.
        FloatingMessages::configure(registry->standardMessage, registry->messageParent,
                                    registry->warningMessage);
        harness_.frame();
    }

    Harness& harness() { return harness_; }
    Store& store() { return harness_.store(); }
    Object& root() { return harness_.root(); }
    void frames(int count) { harness_.frames(count); }
    // Sixty frames make a second, and the added half rounds to the nearest frame: 2 seconds give
    // 120.5, cut to 120. This does not move the network clock, which stays where setClock() put
    // it.
    void seconds(double total) { harness_.frames(static_cast<int>(total * 60 + 0.5)); }
    void key(Key pressed) { harness_.frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, pressed}}); }

    void setClock(DateTime time) { clock->setTime(time); }
    bool panelShown() const { return field->object().active(); }
    std::int32_t health() const { return field->health(); }
    // Ids start at 1 and rows at 0; at() throws for an id outside the table.
    static const GreatMonsterRow& greatMonster(int id) {
        return GameTables::instance().greatMonsters.rows.at(static_cast<std::size_t>(id - 1));
    }
    // A fight whose army strikes `attack` a blow, the clock ready.
    void summonWithAttack(int id, std::int32_t attack) {
        setClock(kMorning);
        field->callMonster(greatMonster(id));
        // The farmers are set before attackOfArmy() is asked, so the attack handed on is worked
        // out with them in place.
        field->setFarmer(attack);
        field->setAttack(field->attackOfArmy());
    }
    // Presses a button by its object name, as a player's click would.
    bool click(const std::string& name) {
        // False means there is no such object, it has no button, or the button did not take the
        // press. True does not mean the action succeeded: a purchase with too few diamonds still
        // returns true and is refused by a message.
        Object* found = root().find(name);
        return found != nullptr && found->getComponent<Button>() != nullptr &&
               found->getComponent<Button>()->press();
    }
    // Opens a panel from the menu and lets it start.
    void open(const std::string& menuEntry) {
        EXPECT_TRUE(click(menuEntry)) << menuEntry;
        frames(1);
    }
    // Counts from 1, as the object names do. The lookups from here on do not check for null, so
    // the named object must exist.
    SummonOffer& entry(int number) {
        return *root().find("warcraft_item_" + std::to_string(number))->getComponent<SummonOffer>();
    }
    Label& label(const std::string& name) { return *root().find(name)->getComponent<Label>(); }
    std::string text(const std::string& name) { return label(name).text(); }
    bool shown(const std::string& name) { return root().find(name)->active(); }
    CardShopOffer& offer(int number) {
        return *root().find("card_offer_" + std::to_string(number))->getComponent<CardShopOffer>();
    }
    // Returns a copy in card index order, so a test can keep it and compare the whole list after
    // an action.
    std::vector<std::int32_t> allCards() const {
        std::vector<std::int32_t> counts;
        for (int index = 0; index < MonsterCards::kCardCount; ++index) {
            counts.push_back(cards->cardOf(index));
        }
        return counts;
    }
    Square& town(std::size_t which) {
        return *root()
                    .find(Square::objectName(BoardLayout::kTowns.at(which)))
                    ->getComponent<Square>();
    }

    // The texts of the floating messages shown under `place` (direct children), oldest first.
    static std::vector<std::string> messagesUnder(const Object& place) {
        std::vector<std::string> texts;
        for (const auto& child : place.children()) {
            // A destroyed message can still be among the children, so it is left out here;
            // otherwise an ended message would count as shown.
            if (child->name() == "message" && !child->destroyed()) {
                texts.push_back(child->find("message_text")->getComponent<Label>()->text());
            }
        }
        return texts;
    }
    std::vector<std::string> tips() const { return messagesUnder(field->object()); }
    std::vector<std::string> popups() const {
        return messagesUnder(field->monsterSide().popupPlace);
    }
    std::vector<std::string> floating() {
        return messagesUnder(*harness_.root().find("msg_parent"));
    }

    NetworkClock* clock = nullptr;
    Battlefield* field = nullptr;
    BattlefieldMenu* menu = nullptr;
    HeroRecord* record = nullptr;
    MonsterCards* cards = nullptr;
    CardShop* shop = nullptr;

private:
    // Must stay declared above harness_ and logLines: members are initialised in order of
    // declaration, and both are references obtained from it.
    TestGame game_;
    Harness& harness_ = game_.harness();

public:
    std::vector<std::string>& logLines = game_.logLines();
};
