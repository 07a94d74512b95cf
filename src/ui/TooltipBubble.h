#pragma once

#include "engine/scene/Component.h"

// The shared bubble of the tooltips. It goes as soon as a panel opens, whether a press or
// a key opened it: a bubble left over a panel hides what the panel offers.
class TooltipBubble : public Component {
protected:
    void update() override;
};
