#pragma once

#include "engine/scene/Component.h"

class Button;
class Object;

// Scrolls a tall child inside its own object, which clips it. The two buttons show only
// while the child does not fit; a child that changes height starts again from the top.
class ScrollView : public Component {
public:
    Object* content = nullptr;
    Button* up = nullptr;
    Button* down = nullptr;
    float padding = 12;
    float step = 90;

    void scrollBy(float delta);
    float offset() const { return offset_; }
    float overflow() const;

protected:
    void start() override;
    void update() override;

private:
    void place();

    float offset_ = 0;
    float lastHeight_ = -1;
};
