#pragma once

#include <cstdint>

// Design-space placement: units of the 960 x 640 design size, y growing downwards.
struct Vec2 {
    float x = 0;
    float y = 0;
};

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool contains(Vec2 point) const {
        return point.x >= x && point.x < x + w && point.y >= y && point.y < y + h;
    }
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const Color&) const = default;
};
