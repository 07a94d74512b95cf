/*
 * Shows the hint only when none of the slots' children is active.
 */
#include "ui/EmptyListHint.h"

#include "engine/scene/Object.h"

void EmptyListHint::refresh() {
    bool any = false;
    for (const auto& slot : slots_.children()) {
        any = any || slot->active();
    }
    hint_.setActive(!any);
}
