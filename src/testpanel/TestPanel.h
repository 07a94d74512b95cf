#pragma once

class ADSManage;
class DeviceClock;
class DieEventplaneData;
class Object;
class EventEngine;
class TestScript;
class HeroRecord;
class WarcraftCardData;

// Builds the developer panel: a hidden modal under `panels` with one button per action of
// its TestScript, the video status, the test text with a choice of fixed patterns, and the
// lines the actions wrote to the log. The caller wires the test button to toggletestBtn.
class TestPanel {
public:
    struct Links {
        HeroRecord& record;
        EventEngine& control;
        WarcraftCardData& cards;
        ADSManage& ads;
        DieEventplaneData* death;  // null where the screen has no death panel
        const DeviceClock& deviceClock;
    };

    static TestScript& build(Object& panels, const Links& links);
};
