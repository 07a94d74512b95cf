#include "browser/PageSafeArea.h"

#include <emscripten.h>

#include <array>

namespace {

// Top, right, bottom and left, in CSS pixels as CSS has them.
// clang-format off
EM_JS(void, read_safe_area, (float* insets), {
    const probe = document.getElementById('safe-area');
    const canvas = Module.canvas;
    if (!probe || !canvas || !canvas.clientWidth) {
        return;
    }
    const style = getComputedStyle(probe);
    ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].forEach(function(side, i) {
        HEAPF32[(insets >> 2) + i] = parseFloat(style[side]) || 0;
    });
});

// The canvas's size on the page, in CSS pixels; zero before it is laid out.
EM_JS(void, read_canvas_css_size, (float* size), {
    const canvas = Module.canvas;
    if (!canvas) {
        return;
    }
    HEAPF32[size >> 2] = canvas.clientWidth;
    HEAPF32[(size >> 2) + 1] = canvas.clientHeight;
});
// The probe's box is the page less its padding, so it changes size whenever an inset (or
// the page) does; a change wakes a sleeping page for its step to see it. The observer's
// first report, of the box as it stands, reads as a move that moved nothing.
EM_JS(bool, take_safe_area_moved, (), {
    const probe = document.getElementById('safe-area');
    if (!probe || typeof ResizeObserver === 'undefined') {
        return false;
    }
    if (!Module.herodiceSafeAreaWatch) {
        Module.herodiceSafeAreaWatch = new ResizeObserver(function() {
            Module.herodiceSafeAreaMoved = true;
            if (Module.herodiceWake) {
                Module.herodiceWake();
            }
        });
        Module.herodiceSafeAreaWatch.observe(probe);
    }
    const moved = !!Module.herodiceSafeAreaMoved;
    Module.herodiceSafeAreaMoved = false;
    return moved;
});
// clang-format on

}  // namespace

Vec2 pageCanvasCssSize() {
    std::array<float, 2> size{};
    read_canvas_css_size(size.data());
    return {size[0], size[1]};
}

Insets pageSafeArea() {
    std::array<float, 4> sides{};
    read_safe_area(sides.data());
    return {sides[0], sides[1], sides[2], sides[3]};
}

bool pageSafeAreaMoved() {
    return take_safe_area_moved();
}
