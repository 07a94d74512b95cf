#pragma once

// The size of a panel's small print (a note under a list, a file's path, the keys, a
// credit, a countdown in a corner): the size the code asks for, raised to the smallest a
// layout allows in its panels, the height of the layout's own row "smallest_panel_text".
// The phone's layouts (upright, wide) set 16 units (13 CSS px on a 390 px phone); a layout
// without that row (landscape) keeps the sizes as they are. The hints, bubbles and floats
// off the panels take their small print from it too.
class PanelTextSize {
public:
    static float atLeastSmallest(float size);
};
