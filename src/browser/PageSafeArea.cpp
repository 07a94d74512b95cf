#include "browser/PageSafeArea.h"

#include <emscripten.h>

#include <array>

namespace {

// Top, right, bottom and left, as CSS has them, scaled from CSS pixels to the canvas's.
// clang-format off
EM_JS(void, read_safe_area, (float* insets), {
    const probe = document.getElementById('safe-area');
    const canvas = Module.canvas;
    if (!probe || !canvas || !canvas.clientWidth) {
        return;
    }
    const style = getComputedStyle(probe);
    const ratio = canvas.width / canvas.clientWidth;
    ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].forEach(function(side, i) {
        HEAPF32[(insets >> 2) + i] = (parseFloat(style[side]) || 0) * ratio;
    });
});
// clang-format on

}  // namespace

Insets pageSafeArea() {
    std::array<float, 4> sides{};
    read_safe_area(sides.data());
    return {sides[0], sides[1], sides[2], sides[3]};
}
