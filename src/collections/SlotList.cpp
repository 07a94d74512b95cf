/*
 * Keeps a list in its slot objects, where a shown slot is a taken one and a hidden slot is free.
 * Loading and saving both pass the slots in child order, so reordering the children would change
 * which stored entry belongs to which slot.
 */
#include "collections/SlotList.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"

#include "hero/HeroRecord.h"
#include "hero/TextTools.h"

void SlotList::start() {
    assert(heroRecord != nullptr && container != nullptr && "wire uiseter and container first");
    HeroRecord::loadObjects(heroRecord->store(), key_, slots());
}

std::vector<Object*> SlotList::slots() const {
    return TextTools::children(*container);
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
    // Saved last, so that the store receives the slot already shown and with its new text.
    HeroRecord::saveObjects(heroRecord->store(), key_, all);
    return true;
}
