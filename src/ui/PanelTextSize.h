#pragma once

// The size of a panel's small print (a note under a list, a file's path, the keys, a
// credit, a countdown in a corner): the size the code asks for, raised to the smallest a
// layout allows in its panels, the height of the layout's own row "smallest_panel_text".
// Upright sets 16 units (13 CSS px on a 390 x 844 phone); a layout without that row
// (landscape) keeps the sizes as they are.
class PanelTextSize {
public:
    static float atLeastSmallest(float size);
};
