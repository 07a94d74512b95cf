#pragma once

#include <string_view>

#include "platform/Geometry.h"
#include "platform/TextStyle.h"

// What the screens draw with. The window backend draws for real; headless runs draw
// nothing. Rectangles are in design units; the backend scales them to the window.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color clear) = 0;
    virtual void fillRect(const Rect& rect, Color color) = 0;
    virtual void outlineRect(const Rect& rect, Color color, float thickness) = 0;
    // A named picture stretched over rect, tinted, of which only the left `fill`
    // fraction (0..1) is drawn. An unknown name draws a tinted plain rectangle.
    virtual void drawPicture(std::string_view picture, const Rect& rect, Color tint,
                             float fill) = 0;
    // Rich text laid out in rect. cacheKey identifies the widget that owns the text, so
    // the backend can keep one texture per widget and rebuild it only on change.
    virtual void drawText(const void* cacheKey, std::string_view richText, const Rect& rect,
                          const TextStyle& style) = 0;
    // Limits drawing to rect (within any enclosing limit) until the matching popClip.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};
