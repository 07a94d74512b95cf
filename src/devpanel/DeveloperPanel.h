#pragma once

class RewardedVideo;
class DeviceClock;
class Death;
class Object;
class EventEngine;
class DeveloperActions;
class HeroRecord;
class MonsterCards;

// Builds the developer panel: a hidden modal under `panels` with one button per action of
// its DeveloperActions, the video status, the test text with a choice of fixed patterns, and the
// lines the actions wrote to the log. The caller wires the test button to togglePanel.
class DeveloperPanel {
public:
    struct Links {
        HeroRecord& record;
        EventEngine& control;
        MonsterCards& cards;
        RewardedVideo& ads;
        Death* death;  // null where the screen has no death panel
        const DeviceClock& deviceClock;
    };

    static DeveloperActions& build(Object& panels, const Links& links);
};
