#pragma once

class Button;
class Object;
class Store;
class HeroRecord;
class Awakenings;

// Builds the awakening panel: a hidden modal box with the four boost cards (energy cap,
// double fame, double experience, bonus money), each with its level, effect per level,
// duration and cost, and a start button or the running countdown. The energy boost
// becomes the record's cap term, and the levels are read at once, so the record loads
// its energy against the right cap. The four's manager lives on `panels`, so upgrades
// complete while the panel is closed. The caller opens the panel and calls
// `Awakenings::onGameStart` once the network clock is set.
class AwakeningPanel {
public:
    static constexpr const char* kPanelName = "wakeup_panel";

    struct Built {
        Object& panel;
        Awakenings& awakenings;
        Button& close;
    };

    // `panels`, the screen's layer of modal panels, spans the design area (960 x 640).
    static Built build(Object& panels, HeroRecord& record, Store& store);
};
