#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Label;
class Store;

// A progress bar: a fill image and two labels holding nothing but the total and the
// current value. Bound to a key prefix, it writes both numbers through to the store.
class ProgressBar : public Component {
public:
    explicit ProgressBar(Store& store);

    Image* image = nullptr;
    Label* totalLabel = nullptr;
    Label* currentLabel = nullptr;
    std::string permanentKey;

    // 0 when the label holds no number.
    std::int32_t total() const;
    // Leaves the current value and the fill as they are.
    void setTotal(std::int32_t value);
    std::int32_t current() const;
    // Clamps to 0..total and refills the bar; a total of 0 shows an empty bar.
    void setCurrent(std::int32_t value);

    // Binds the bar to `key` and loads it; an empty key loads nothing.
    void init(std::string key);

private:
    Store& store_;
};
