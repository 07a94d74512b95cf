/*
 * Looks only in the layout in use: unlike a placement, a missing row does not fall back to
 * landscape, and the requested size stands.
 */
#include "ui/PanelTextSize.h"

#include <algorithm>

#include "tables/GameTables.h"
#include "ui/ScreenLayout.h"

float PanelTextSize::atLeastSmallest(float size) {
    const auto& layouts = GameTables::instance().layouts;
    const auto chosen = layouts.find(ScreenLayout::layoutName());
    if (chosen == layouts.end()) {
        return size;
    }
    const PlacementRow* smallest = chosen->second.find("smallest_panel_text");
    return smallest != nullptr ? std::max(size, smallest->height) : size;
}
