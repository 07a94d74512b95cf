#pragma once

#include "engine/scene/Component.h"

class Object;

// Lays the messages under its object out one under the other inside the object's rect,
// oldest on top, so no message ever covers another. A message that finds no room waits
// hidden, in order, until the ones before it have gone; its display time starts when it
// shows, so every message is seen for all of it. The first message always shows, even one
// taller than the band, or it would never be read.
class MessageStack : public Component {
public:
    static constexpr float kGap = 4;

    // Takes a message just put under this object: it stays where the stack puts it.
    void add(Object& message);
    void layout();

protected:
    void update() override { layout(); }
};
