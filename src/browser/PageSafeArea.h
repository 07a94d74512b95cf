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

// Whether the safe area's insets changed since the last ask (a phone turned the other way
// round keeps its size, so no resize tells of its notch moving). The first ask starts
// watching; a move may be told that moved nothing.
bool pageSafeAreaMoved();
