#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

struct MonsterRow;
class Rng;

// Draws random monsters for battle texts: a species of the monster table and a two-part
// nickname made of its personal names. One instance lives on the game screen.
class MonsterPicker : public Component {
public:
    explicit MonsterPicker(Rng& rng) : rng_(rng) {}

    // A row index of the monster table, drawn anew on every call.
    std::int32_t randomIndex();
    // The table's own row; the index must be one of its rows.
    const MonsterRow& rowdataByIndex(std::int32_t index) const;
    // "(耶梦芬)": two personal names, never the same name twice.
    std::string randomName();

private:
    Rng& rng_;
};
