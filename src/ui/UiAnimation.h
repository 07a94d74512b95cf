#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Image;

// A frame-by-frame picture animation on its object's image: one step every
// frameRate + 1 frames, wrapping from the last picture to the first.
class UiAnimation : public Component {
public:
    std::vector<std::string> sprites;
    std::int32_t frameRate = 30;
    Image* image = nullptr;
    std::int32_t currentTime = 0;

    // 1-based position of the shown picture in sprites; 0 when it is not in the list.
    std::int32_t frame() const;
    // Shows the picture at ((v - 1) mod n) + 1, the remainder taken non-negative.
    void setFrame(std::int32_t v);

protected:
    void start() override;
    void update() override;
};
