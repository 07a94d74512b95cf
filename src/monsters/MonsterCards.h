#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class Battlefield;
class Store;

// The hero's monster cards: one count per ordinary monster (card index = row of the
// monster table = monster id - 1), each kept under "WarcraftCardData" + index.
class MonsterCards : public Component {
public:
    static constexpr int kCardCount = 30;

    explicit MonsterCards(Store& store) : store_(store) {}

    Battlefield* battlefield = nullptr;

    // 0 for an index outside 0..29.
    std::int32_t cardOf(int index) const;
    void addCard1(int index);
    void subCard5(int index);
    void setCard(int index, std::int32_t value);
    // Reads every count from the store again.
    void load();

protected:
    void start() override { load(); }

private:
    static std::string keyOf(int index);
    static bool known(int index);

    Store& store_;
    std::array<std::int32_t, kCardCount> cards_{};
};
