#pragma once

#include "devpanel/DeveloperActions.h"

class Object;

// Builds the developer panel: a hidden modal under `panels` with one button per action of
// its DeveloperActions, the video status, the test text with a choice of fixed patterns, and the
// lines the actions wrote to the log. The caller wires the test button to togglePanel.
class DeveloperPanel {
public:
    using Links = DeveloperActions::Links;

    static DeveloperActions& build(Object& panels, const Links& links);
};
