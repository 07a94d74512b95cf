#pragma once

#include "ui/LayoutChoice.h"

// The edges of the page a notch, rounded corners or a home bar cover: the CSS safe-area
// insets (env(safe-area-inset-*)), which the page holds as the padding of its probe element
// (#safe-area in web/index.html), in CSS pixels. All zero where the browser reports none.
Insets pageSafeArea();

// The canvas's size in CSS pixels, the units the layout is chosen in: a phone's size is
// told apart from a desktop's by its CSS pixels, whatever its pixel ratio. Zero before the
// page has laid the canvas out.
Vec2 pageCanvasCssSize();
