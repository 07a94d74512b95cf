#pragma once

#include <cstddef>

#include "engine/scene/Renderer.h"

// Draws nothing and counts what it was asked to draw, so headless runs and benchmarks
// still walk the whole draw path.
class NullRenderer : public Renderer {
public:
    void beginFrame(Color) override { ++frames_; }
    void fillRect(const Rect&, Color) override { ++calls_; }
    void outlineRect(const Rect&, Color, float) override { ++calls_; }
    void drawPicture(std::string_view, const Rect&, Color, float) override { ++calls_; }
    void drawText(const void*, std::uint64_t, std::string_view, const Rect&,
                  const TextStyle&) override {
        ++calls_;
    }
    void pushClip(const Rect&) override { ++clips_; }
    void popClip() override {}
    bool endFrame() override { return true; }

    std::size_t clips() const { return clips_; }

    std::size_t frames() const { return frames_; }
    std::size_t calls() const { return calls_; }

private:
    std::size_t frames_ = 0;
    std::size_t calls_ = 0;
    std::size_t clips_ = 0;
};
