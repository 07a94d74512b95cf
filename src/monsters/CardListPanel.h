#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Image;
class Label;
class Object;
class MonsterCards;

// The monster cards the hero holds: one cell per species with its count, the held ones
// bright, and a line summing them up. It reads the counts whenever it is shown.
class CardListPanel : public Component {
public:
    struct Cell {
        Image& back;
        Label& name;
    };

    CardListPanel(MonsterCards& cards, std::vector<Cell> cells, Label& summary)
        : cards_(cards), cells_(std::move(cells)), summary_(summary) {}

    // Builds the hidden modal panel "cards_panel" under `panels` (the design area).
    static Object& build(Object& panels, MonsterCards& cards);

protected:
    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();

    MonsterCards& cards_;
    std::vector<Cell> cells_;
    Label& summary_;
};
