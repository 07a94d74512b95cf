#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/text/TextStyle.h"

// What the screens draw with. The window backend draws for real; headless runs draw
// nothing. Rectangles are in design units; the backend scales them to the window.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color clear) = 0;
    virtual void fillRect(const Rect& rect, Color color) = 0;
    virtual void outlineRect(const Rect& rect, Color color, float thickness) = 0;
    // A named picture stretched over rect, tinted, of which only the left `fill`
    // fraction (0..1) is drawn. An unknown name draws a tinted plain rectangle. A name with
    // a '/' ("square/平原") is an icon: square, centred in rect, white art in the tint; an
    // icon that cannot be drawn shows nothing.
    virtual void drawPicture(std::string_view picture, const Rect& rect, Color tint,
                             float fill) = 0;
    // Rich text laid out in rect. cacheKey identifies the widget that owns the text, so
    // the backend can keep one texture per widget; version changes whenever the text does
    // (and never comes back for another text), so a backend compares it instead of the text.
    virtual void drawText(const void* cacheKey, std::uint64_t version, std::string_view richText,
                          const Rect& rect, const TextStyle& style) = 0;
    // Limits drawing to rect (within any enclosing limit) until the matching popClip.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
    // Returns whether anything on screen may have changed, so the frame has to be shown.
    virtual bool endFrame() = 0;
    // A backend that keeps the last frame to draw only what changed draws the next one
    // whole (the window was uncovered, or a check compares with a fresh frame).
    virtual void redrawAll() {}
};
