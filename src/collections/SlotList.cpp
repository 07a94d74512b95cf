#include "collections/SlotList.h"

#include <cassert>

#include "state/UISeter.h"
#include "state/YP.h"

void SlotList::start() {
    assert(uiseter != nullptr && container != nullptr && "wire uiseter and container first");
    UISeter::loadDATA(uiseter->store(), key_, slots());
}

std::vector<Object*> SlotList::slots() const {
    return YP::getChilds(*container);
}
