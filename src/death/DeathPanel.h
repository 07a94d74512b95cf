#pragma once

class Button;
class DeviceClock;
class DiamondToRetireData;
class DieEventplaneData;
class Object;
class PlaytimeToRetireData;
class PowerToRetireData;
class Revival;
class Store;
class TimeToRetireData;
class UISeter;

// Builds the death panel: a hidden modal over the whole design area with the wait's
// countdown and the three paying ways back, each a button over its price. The paying
// options live on an object that stays shown, so their prices load at start even while
// nobody is dead. The caller wires `revival.onRevive` to the end of the event and the
// hooks that run `init` and the daily resets.
class DeathPanel {
public:
    struct Built {
        Object& panel;
        DieEventplaneData& data;
        Revival& revival;
        TimeToRetireData& time;
        DiamondToRetireData& diamond;
        PowerToRetireData& power;
        PlaytimeToRetireData& playtime;
    };

    // `parent` spans the design area (960 x 640) from its top-left corner.
    static Built build(Object& parent, Store& store, const DeviceClock& deviceClock,
                       UISeter& record, Button& dice);
};
