#pragma once

#include <vector>

class Missions;
class NetworkClock;
class Object;
class Rng;
class Store;
class HeroRecord;

// Builds the missions panel: a hidden modal with one card per mission slot (title with
// its client, objective N/M, reward, remaining time, and the 完成 and 放弃 buttons) and a
// close button. Every slot starts hidden; the set network clock restores them.
class MissionsPanel {
public:
    static constexpr int kSlots = 3;

    struct Built {
        Object& panel;
        // In the order the event engine fills them.
        std::vector<Object*> slots;
        Missions& missions;
    };

    // `panels` is the modal layer.
    static Built build(Object& panels, Store& store, Rng& rng, HeroRecord& record,
                       NetworkClock& clock);
};
