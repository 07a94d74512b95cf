#pragma once

#include <array>

class Object;
class MonsterCards;
class SummonOffer;

// Builds the summon panel: the eight great monsters, each with its three needed cards.
class SummonPanel {
public:
    static constexpr const char* kPanelName = "summon_panel";
    static constexpr int kEntryCount = 8;

    struct Built {
        Object& panel;
        std::array<SummonOffer*, kEntryCount> entries;
    };

    static Built build(Object& parent, MonsterCards& cards);
};
