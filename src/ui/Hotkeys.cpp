/*
 * Keeps a list of key and button pairs that press searches in binding order; the buttons must
 * outlive it, since only their addresses are stored.
 */
#include "ui/Hotkeys.h"

#include <algorithm>
#include <cassert>

#include "engine/widgets/Button.h"

void Hotkeys::bind(Key key, Button& button) {
    assert(std::none_of(bindings_.begin(), bindings_.end(),
                        [key](const Binding& binding) { return binding.key == key; }) &&
           "one button per key");
    bindings_.push_back({key, &button});
}

bool Hotkeys::press(Key key) {
    for (const Binding& binding : bindings_) {
        if (binding.key == key) {
            return binding.button->press();
        }
    }
    // An unbound key reports false.
    return false;
}
