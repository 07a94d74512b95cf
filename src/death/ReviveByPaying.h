#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"

class Label;
class Revival;
class Store;
class HeroRecord;

// A paying way back from death. The price lives in its label as "<n>点", is mirrored in
// the store, grows by one with every use and returns to its daily value each new day.
class ReviveByPaying : public Component {
public:
    // What tells the three options apart.
    struct Terms {
        std::string_view key;
        std::int32_t dailyPrice;
        // The names of the texts of a refusal and of a payment ("{price}": the price).
        std::string_view shortage;
        std::string_view payment;
        std::int32_t (HeroRecord::*resource)() const;
        void (HeroRecord::*setResource)(std::int32_t);
    };

    ReviveByPaying(Store& store, Revival& revival, Terms terms);

    Label* priceLabel = nullptr;
    HeroRecord* heroRecord = nullptr;

    std::int32_t price() const;
    void setPrice(std::int32_t value);
    // Refused with the shortage message when the hero has too little.
    void pay();
    void onNewDay();

protected:
    void start() override;

private:
    void showMessage(std::string_view text) const;

    Store& store_;
    Revival& revival_;
    Terms terms_;
    // One log line per option for a price label that holds no number.
    mutable bool toldBadLabel_ = false;
};
