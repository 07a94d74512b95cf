/*
 * Keeps a bar's numbers in the text of its two labels, with no copy in a field: the getters parse
 * that text on each call and the setters rewrite it. Once permanentKey is filled, the setters also
 * write to the store. setCurrent takes its limit from the total's label, so the total has to be
 * set first, and a changed total reaches the fill only with the next setCurrent.
 */
#include "hero/ProgressBar.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "save/StoreKeys.h"

namespace {

std::int32_t parseWhole(const Label* label) {
    assert(label != nullptr && "the bar's labels are set by the screen layout");
    const std::string& text = label->text();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "12/30" stops at the slash and reads as 0, as do an
    // empty text and a number beyond 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

}  // namespace

ProgressBar::ProgressBar(Store& store) : store_(store) {}

std::int32_t ProgressBar::total() const {
    return parseWhole(totalLabel);
}

void ProgressBar::setTotal(std::int32_t value) {
    assert(totalLabel != nullptr && "the bar's labels are set by the screen layout");
    totalLabel->setText(std::to_string(value));
    if (!permanentKey.empty()) {
        store_.setInt(storekeys::progressTotal(permanentKey), value);
    }
}

std::int32_t ProgressBar::current() const {
    return parseWhole(currentLabel);
}

void ProgressBar::setCurrent(std::int32_t value) {
    assert(currentLabel != nullptr && image != nullptr &&
           "the bar's labels and image are set by the screen layout");
    const std::int32_t limit = total();
    // Not std::clamp: a negative total would cross its bounds.
    if (value < 0) {
        value = 0;
    } else if (value > limit) {
        // With a total of 80, a value of 100 becomes 80 and fills the bar; 20 fills a quarter of
        // it.
        value = limit;
    }
    currentLabel->setText(std::to_string(value));
    // 0 / 0 would be NaN; an empty bar is what a total of 0 means.
    image->setFillAmount(limit == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(limit));
    if (!permanentKey.empty()) {
        store_.setInt(storekeys::progressCurrent(permanentKey), value);
    }
}

void ProgressBar::init(std::string key) {
    // Set before the loading below, so the setters write the loaded numbers back under the new
    // key.
    permanentKey = std::move(key);
    if (permanentKey.empty()) {
        return;
    }
    // A bar holds no negative total; a damaged save must not show one.
    setTotal(StoredRange::read(store_, storekeys::progressTotal(permanentKey), 0, 0, INT32_MAX));
    // Comes after setTotal because total() bounds both this read and the clamp in setCurrent.
    setCurrent(StoredRange::read(store_, storekeys::progressCurrent(permanentKey), 0, 0, total()));
}
