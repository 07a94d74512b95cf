#pragma once

#include "lifetree/LifeTree.h"

class Button;
class Object;

// Builds the life tree panel: a hidden modal box with the tree's level, the rewards per
// harvest, the price of the next level with its upgrade button, and the countdown to the
// next harvest with the harvest button that shows when one is due. The caller opens the
// panel.
class LifeTreePanel {
public:
    static constexpr const char* kPanelName = "life_panel";

    struct Built {
        Object& panel;
        LifeTree& tree;
        Button& close;
    };

    // `panels`, the screen's layer of modal panels, spans the design area (960 x 640).
    static Built build(Object& panels, const LifeTree::Links& links);
};
