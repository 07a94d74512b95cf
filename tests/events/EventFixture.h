/*
 * Builds a headless game world around one EventEngine and gives tests short ways to start events
 * and read what came of them. The constructor wires the parts in dependency order: record, board,
 * dice, hero, panel and lists come first, then the engine that links to them, then the death panel
 * whose callbacks reach back into the engine. A test then starts an event with landOn or
 * startEvent, reads the outcome through text and choices, and presses a button found with choice.
 * State is shared through the record, the store and the rng.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/Dice.h"
#include "board/HeroMovement.h"
#include "board/Square.h"
#include "collections/Artifacts.h"
#include "collections/Skills.h"
#include "death/Death.h"
#include "death/DeathPanel.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "events/EventPanel.h"
#include "events/MissionSlot.h"
#include "hero/HeroRecord.h"
#include "support/Harness.h"
#include "support/TestGame.h"
#include "time/DailyTimer.h"
#include "time/NetworkClock.h"

// A mission card that hands out numbered titles, so a test sees which slot was filled.
class FakeMission : public Component, public MissionSlot {
public:
    explicit FakeMission(std::string title) : title_(std::move(title)) {}
    // Switches the slot's object on as well as returning the title, so a filled slot can be told
    // from a free one by its active flag.
    std::string create() override {
        object().setActive(true);
        return title_;
    }
    // The view is copied into an owned string, so the entry stays valid after the caller's text is
    // gone.
    void arriveAt(std::string_view place) override { arrivals.emplace_back(place); }
    void kill(std::string_view who) override { kills.emplace_back(who); }

    std::vector<std::string> arrivals;
    std::vector<std::string> kills;

private:
    std::string title_;
};

// The game screen's event engine on a running headless world: the hero's record, the
// board with its dice and hero, the story panel, the skill and artifact lists and a
// network clock that is not yet set. Frames are stepped by hand.
class EventFixture : public TestGameFixture {
public:
    static constexpr int kCollectionSlots = 6;

    // The default store is made anew for each fixture, so nothing saved in one test reaches the
    // next. A fixed seed makes the draws repeat from run to run.
    explicit EventFixture(std::uint64_t seed = 1, std::unique_ptr<Store> store = Store::inMemory())
        : TestGameFixture({.store = std::move(store), .seed = seed}) {
        Object& root = harness.root();
        // The record's labels come from the game screen's own code.
        record = &game_.buildRecord();
        BoardLayout::build(root, harness.store());
        dice = &BoardLayout::buildDice(root, {440, 300, 80, 80}, rng, *record);
        Object& heroObject = BoardLayout::buildHero(root, harness.store(), *record, *dice);
        hero = heroObject.getComponent<HeroMovement>();
        // This listener is what ties a dice step to a hero move. It captures this and reads hero
        // only when a step fires, so the fixture has to stay where it was built.
        dice->onStep.add([this] { hero->playerMove(); });
        panel = EventPanel::build(root);
        talents = &addList<Skills>(root, "talents");
        objects = &addList<Artifacts>(root, "objects");
        clock = &root.addChild("NetWorkTime")
                     .addComponent<NetworkClock>(nullptr, "", harness.store(), deviceClock);

        // The engine gets references to the record, dice, hero and story label, so all of them
        // must exist by now.
        control = &heroObject.addComponent<EventEngine>(EventEngine::Links{
            harness.store(), rng, *record, *dice, *hero, *panel.storyLabel, panel.choiceButtons});
        control->linkCollections(*talents, *objects);
        DailyTimer& daily = root.addChild("daily_callback").addComponent<DailyTimer>();
        // The callbacks below capture this local pointer by value, so they depend on the engine
        // alone and not on the fixture.
        EventEngine* events = control;
        const DeathPanel::Built built = DeathPanel::build(
            root, root,
            {harness.store(), deviceClock, *record, *dice, [events] { events->closeEvent(); },
             *clock, daily, [events](const std::string& how) { events->tellInStory(how); }});
        // The engine and the death panel need each other. The panel is built with callbacks into
        // the engine first, and its result is handed to the engine afterwards.
        control->linkDeath(built.time);
        death = &built.data;
        harness.frame();
    }

    Store& store() { return harness.store(); }
    std::string text() const { return control->storyLabel().text(); }
    // The index must belong to a square that BoardLayout::build created, because the lookup result
    // is dereferenced directly.
    Square& square(int index) {
        return *harness.root().find(Square::objectName(index))->getComponent<Square>();
    }
    // The captions of the shown choice buttons, in button order.
    std::vector<std::string> choices() const {
        std::vector<std::string> shown;
        for (const Button* but : control->choiceButtons()) {
            if (but->object().active()) {
                shown.push_back(but->label()->text());
            }
        }
        return shown;
    }
    // Finds the first shown button with exactly this caption and gives nullptr if there is none. A
    // hidden button does not count, even if it still carries the caption.
    Button* choice(const std::string& caption) const {
        for (Button* but : control->choiceButtons()) {
            if (but->object().active() && but->label()->text() == caption) {
                return but;
            }
        }
        return nullptr;
    }
    bool diceInteractable() const { return dice->ready(); }
    // The state in which the hero arrives on a square: the dice was taken by the press.
    void landOn(int index) {
        dice->hold();
        control->onArrival(square(index));
    }
    // Starts an event by its key without going through onArrival, so the key need not match the
    // square. The index only sets the square the engine treats as current, which matters to events
    // that read it, such as an investment in square 20.
    void startEvent(int index, const std::string& key) {
        dice->hold();
        control->setCurrentSquare(square(index));
        control->startEvent(key);
    }
    void setClockReady() { clock->setTime(DateTime(2027, 1, 5, 8, 0, 0)); }
    // Slots start inactive and become active through FakeMission::create. With a count of 2 they
    // are mission0 and mission1, titled 任务0 and 任务1. The scene holds the objects, and the returned
    // pointers only refer to them.
    std::vector<Object*> addMissionSlots(int count) {
        Object& list = harness.root().addChild("missions");
        std::vector<Object*> slots;
        for (int i = 0; i < count; ++i) {
            Object& slot = list.addChild("mission" + std::to_string(i));
            slot.addComponent<FakeMission>("任务" + std::to_string(i));
            slot.setActive(false);
            slots.push_back(&slot);
        }
        control->linkMissions(slots);
        return slots;
    }
    // The pointers below are filled in by the constructor and do not own what they point to.
    HeroRecord* record = nullptr;
    Dice* dice = nullptr;
    HeroMovement* hero = nullptr;
    EventPanel::Parts panel;
    Skills* talents = nullptr;
    Artifacts* objects = nullptr;
    NetworkClock* clock = nullptr;
    // The death panel "die_panel": a lost fight from level 10 opens it.
    Death* death = nullptr;
    EventEngine* control = nullptr;

private:
    // List must be a component that can be built from the rng and has heroRecord and container
    // members. The record has to be built before this is called, since its pointer is copied here.
    template <typename List>
    List& addList(Object& root, const std::string& name) {
        Object& holder = root.addChild(name);
        Object& container = holder.addChild(name + "_slots");
        for (int i = 0; i < kCollectionSlots; ++i) {
            Object& slot = container.addChild(name + std::to_string(i));
            slot.addComponent<Label>();
            slot.setActive(false);
        }
        // The six slots already exist when the list is added. Its record and container are set
        // only after construction, so the List constructor cannot use them, but they are in place
        // before the first frame.
        List& list = holder.addComponent<List>(rng);
        list.heroRecord = record;
        list.container = &container;
        return list;
    }
};
