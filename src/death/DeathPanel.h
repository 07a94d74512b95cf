#pragma once

#include <functional>
#include <string>

class DeviceClock;
class Dice;
class ReviveWithDiamonds;
class Death;
class NetworkClock;
class Object;
class DailyTimer;
class ReviveWithEnergy;
class ReviveWithFame;
class Revival;
class Store;
class ReviveByWaiting;
class HeroRecord;

// Builds the death panel: a hidden modal with the wait's countdown and the three paying
// ways back, each a button over its price; escape only tells the player how to get back.
// The paying options live on an object that stays shown, so their prices load at start
// even while nobody is dead. It wires the panel to the game: a revival closes the event
// through the hook it is given, the set network clock brings back a pending death, the
// daily hook resets wait and prices.
class DeathPanel {
public:
    struct Built {
        Object& panel;
        Death& data;
        Revival& revival;
        ReviveByWaiting& time;
        ReviveWithDiamonds& diamond;
        ReviveWithFame& fame;
        ReviveWithEnergy& playtime;
    };

    struct Links {
        Store& store;
        const DeviceClock& deviceClock;
        HeroRecord& record;
        // The dice, which a death switches off and a revival on.
        Dice& dice;
        // Closes the event that killed the hero.
        std::function<void()> closeEvent;
        NetworkClock& clock;
        DailyTimer& daily;
        // Adds how the hero came back to the story.
        std::function<void(const std::string&)> tellInStory;
    };

    // `panels` is the modal layer; `parent` holds what must stay shown.
    static Built build(Object& parent, Object& panels, const Links& links);
};
