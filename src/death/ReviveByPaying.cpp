/*
 * Sells a revival for one of the hero's resources, with the Terms saying which resource, texts and
 * store key apply. The label is the source of the price while the game runs: price() parses it,
 * and setPrice writes label and store together so that they agree. A payment checks, charges,
 * raises the price and only then revives.
 */
#include "death/ReviveByPaying.h"

#include <cassert>
#include <string>

#include "death/Revival.h"
#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "hero/SaturatingSum.h"
#include "tables/GameWords.h"
#include "ui/ScreenRegistry.h"

namespace {
// Group 1 holds the digits alone, so a label ending in "3点" gives 3. The writing pattern covers
// the digits with their 点, and setPrice supplies both anew.
constexpr std::string_view kPriceRead = "(\\d+)点";
constexpr std::string_view kPriceWrite = "\\d+点";
}  // namespace

ReviveByPaying::ReviveByPaying(Store& store, Revival& revival, Terms terms)
    : store_(store), revival_(revival), terms_(terms) {}

void ReviveByPaying::start() {
    // Going through setPrice brings the label and the store to the same value from the start.
    setPrice(StoredRange::read(store_, terms_.key, terms_.dailyPrice, 0, INT32_MAX));
}

std::int32_t ReviveByPaying::price() const {
    assert(priceLabel != nullptr && "give the option its price label");
    const std::string text = priceLabel->text();
    if (!Regex::find(text, kPriceRead)) {
        // The flag is mutable so that this const method can log once and stay quiet on later
        // reads.
        if (!toldBadLabel_) {
            toldBadLabel_ = true;
            Log::write("ReviveByPaying: price label \"" + text + "\" holds no price; asking " +
                       std::to_string(terms_.dailyPrice));
        }
        return terms_.dailyPrice;
    }
    return LabelValue::readInt(text, kPriceRead, 1);
}

void ReviveByPaying::setPrice(std::int32_t value) {
    assert(priceLabel != nullptr && "give the option its price label");
    LabelValue::writeText(*priceLabel, kPriceWrite, 0, std::to_string(value) + "点");
    store_.setInt(terms_.key, value);
}

void ReviveByPaying::pay() {
    assert(heroRecord != nullptr && "give the option the hero's record");
    // Read once, before setPrice changes the label: the check, the text, the charge and the next
    // price all use this value. At a price of 3, a hero with 5 keeps 2 and the next price is 4.
    const std::int32_t cost = price();
    HeroRecord& hero = *heroRecord;
    // Having exactly the price is enough; a refusal leaves the resource, the price and the death
    // as they were.
    if ((hero.*terms_.resource)() < cost) {
        showMessage(gameText(terms_.shortage));
        return;
    }
    const std::string paid = gameText(terms_.payment, {{"price", std::to_string(cost)}});
    (hero.*terms_.setResource)((hero.*terms_.resource)() - cost);
    // The saturating sum keeps a price at the top of the range from wrapping to a negative one.
    setPrice(saturatingSum(cost, 1));
    revival_.revive(paid);
}

void ReviveByPaying::onNewDay() {
    setPrice(terms_.dailyPrice);
}

void ReviveByPaying::showMessage(std::string_view text) const {
    const ScreenRegistry* registry = ScreenRegistry::find();
    // The message needs both a parent and a prefab; without them the refusal is only logged.
    if (registry == nullptr || registry->messageParent == nullptr || !registry->secondMessage) {
        Log::write("ReviveByPaying: no message place for \"" + std::string(text) + "\"");
        return;
    }
    FloatingMessages::showWithPrefab(registry->secondMessage, std::string(text),
                                     *registry->messageParent);
}
