#pragma once

#include "ui/LayoutChoice.h"

// The edges of the page a notch, rounded corners or a home bar cover: the CSS safe-area
// insets (env(safe-area-inset-*)), which the page holds as the padding of its probe element
// (#safe-area in web/index.html), in the canvas's pixels, the units the game's window size
// is given in. All zero where the browser reports none.
Insets pageSafeArea();
