#pragma once

#include <cstddef>

class World;

// Builds one screen in steps, so a loading screen can build the next one a piece per
// frame while its own bar keeps moving.
class ScreenBuilder {
public:
    virtual ~ScreenBuilder() = default;
    virtual std::size_t stepCount() const = 0;
    virtual void buildStep(std::size_t index, World& world) = 0;
};
