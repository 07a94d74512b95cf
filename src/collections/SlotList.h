#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class Object;
class Rng;
class HeroRecord;

// A list of label slots kept in the store under a key + slot number: the shared part of
// the skill and artifact lists. It loads the slots when it starts.
class SlotList : public Component {
public:
    HeroRecord* heroRecord = nullptr;
    // The list; its direct children, in order, are the slots.
    Object* container = nullptr;

protected:
    SlotList(std::string_view key, Rng& rng) : key_(key), rng_(rng) {}

    void start() override;
    std::vector<Object*> slots() const;
    std::int32_t shownCount() const;
    // Shows the first hidden slot with text and stores the list; false when none is free.
    bool fillFreeSlot(std::string text);

    std::string_view key_;
    Rng& rng_;
};
