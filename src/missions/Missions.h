#pragma once

#include "engine/scene/Component.h"

// Brings every mission card back from the store at the start of play. The cards are the
// children of this object's last child.
class Missions : public Component {
public:
    // Run once the network clock is set, so a card without a start time takes the real
    // current time.
    void onGameStart();
};
