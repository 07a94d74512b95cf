#pragma once

#include <cstdint>

// The game's clock of frames: the scaled duration of the current frame and the time
// scale. Network and device clocks are separate and never scaled.
struct GameTime {
    double timeScale = 1.0;
    double deltaTime = 0;          // game seconds of the current frame (scaled)
    double unscaledDeltaTime = 0;  // real seconds of the current frame
    std::uint64_t frame = 0;       // number of the current frame, from 1
};
