#pragma once

#include <string>

#include "ui/Theme.h"

class Button;
class Label;
class Object;
class Artifacts;
class Rng;
class Skills;
class HeroRecord;

// Builds the skill and artifact lists: each a hidden modal panel over the whole design
// area with a title, its slots, an empty-list hint and a close button, plus the two list
// components on an object that stays shown, so the lists load at start even while their
// panels are closed. The caller wires its own buttons to toggle the panels.
class CollectionPanels {
public:
    static constexpr int kTalentSlots = 12;
    // One slot per artifact of the item table.
    static constexpr int kObjectSlots = 5;
    static constexpr float kSlotFont = Theme::kTextFont;

    struct List {
        Object& panel;  // shown or hidden to open or close the list
        Object& slots;  // the list's container: its direct children are the slots
        Label& hint;    // shown while no slot is
        Button& close;
    };
    struct Built {
        List talents;
        List objects;
        Skills& skills;
        Artifacts& artifacts;
    };

    // The list components go under `parent`; the panels under `panels`, which spans the
    // design screen from its top-left corner.
    static Built build(Object& parent, Object& panels, HeroRecord& record, Rng& rng);
    static void toggle(Object& panel);

private:
    static List buildList(Object& parent, const char* prefix, const char* slotPrefix,
                          const std::string& title, const std::string& emptyText, int slotCount);
};
