#include "collections/SlotList.h"

#include <algorithm>
#include <cassert>

#include "platform/Label.h"
#include "platform/Object.h"

#include "state/UISeter.h"
#include "state/YP.h"

void SlotList::start() {
    assert(uiseter != nullptr && container != nullptr && "wire uiseter and container first");
    UISeter::loadDATA(uiseter->store(), key_, slots());
}

std::vector<Object*> SlotList::slots() const {
    return YP::getChilds(*container);
}

std::int32_t SlotList::shownCount() const {
    const std::vector<Object*> all = slots();
    return static_cast<std::int32_t>(
        std::count_if(all.begin(), all.end(), [](const Object* s) { return s->active(); }));
}

bool SlotList::fillFreeSlot(std::string text) {
    const std::vector<Object*> all = slots();
    const auto free =
        std::find_if(all.begin(), all.end(), [](const Object* s) { return !s->active(); });
    if (free == all.end()) {
        return false;
    }
    (*free)->setActive(true);
    if (Label* label = (*free)->findComponent<Label>()) {
        label->setText(std::move(text));
    }
    UISeter::saveDATA(uiseter->store(), key_, all);
    return true;
}
