/*
 * Fits a saved window onto the displays at hand. The first display showing enough of it is chosen,
 * or else the first in the list; the size is cut to that display, and only a window that no
 * display shows well enough is moved.
 */
#include "engine/base/WindowPlacement.h"

#include <algorithm>

namespace {

using Area = WindowPlacement::Area;

int overlap(int start, int length, int otherStart, int otherLength) {
    // Negative when the spans lie apart: 0 to 100 against 150 to 250 gives 100 - 150 = -50.
    return std::min(start + length, otherStart + otherLength) - std::max(start, otherStart);
}

bool showsEnoughOn(const Area& window, const Area& display) {
    const int least = WindowPlacement::kLeastShown;
    return overlap(window.x, window.width, display.x, display.width) >=
               std::min(least, window.width) &&
           overlap(window.y, window.height, display.y, display.height) >=
               std::min(least, window.height);
}

}  // namespace

WindowPlacement WindowPlacement::onDisplays(const std::vector<Area>& displays) const {
    if (displays.empty()) {
        return *this;
    }
    WindowPlacement placed = *this;
    Area& window = placed.area;
    const auto shown = std::find_if(displays.begin(), displays.end(), [&](const Area& display) {
        return showsEnoughOn(window, display);
    });
    const Area& display = shown != displays.end() ? *shown : displays.front();
    window.width = std::min(window.width, display.width);
    window.height = std::min(window.height, display.height);
    if (shown == displays.end()) {
        // Centred after the shrink, because the margins depend on the final size.
        window.x = display.x + (display.width - window.width) / 2;
        window.y = display.y + (display.height - window.height) / 2;
    }
    return placed;
}
