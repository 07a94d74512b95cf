#pragma once

#include <vector>

// Where the window was and how large, in the desktop's pixels, and whether it filled the
// screen: what a start brings back. The place and size are the window's own (not
// fullscreen), so leaving fullscreen returns to them.
struct WindowPlacement {
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool operator==(const Area&) const = default;
    };

    Area area;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;

    // A window kept from another arrangement of screens, brought onto this one: one that
    // shows less than kLeastShown pixels each way on every display is centred on the first
    // (the primary), and one larger than the display it ends on is shrunk to fit it.
    // With no display known it is left as it is.
    WindowPlacement onDisplays(const std::vector<Area>& displays) const;

    // Enough of the window to take hold of its title bar and drag it back.
    static constexpr int kLeastShown = 64;
};
