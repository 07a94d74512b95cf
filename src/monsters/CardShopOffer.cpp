/*
 * Runs one offer whose monster and bought mark live in the store, under keys made from the
 * object's name, while the labels and the button only mirror them. Changes go through setCardIndex
 * and setBought, which write the store and the screen together. Because start reads the same keys
 * back, a draw made earlier is kept. Buying takes the diamonds, marks the offer and adds the card.
 */
#include "monsters/CardShopOffer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "monsters/MonsterCards.h"
#include "save/StoreKeys.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"

// The default is checked here because cardIndex returns it without clamping when nothing is
// stored.
CardShopOffer::CardShopOffer(const Links& links, std::int32_t defaultIndex, const Pieces& pieces)
    : links_(links), defaultIndex_(defaultIndex), pieces_(pieces) {
    assert(defaultIndex_ >= kFirstId && defaultIndex_ <= kLastId &&
           "an offer's default is a monster id, 1 to 30");
}

// Offers keep their state under their own object names, so the names must differ.
std::string CardShopOffer::cardIndexKey() const {
    return storekeys::cardShopOfferCard(object().name());
}

std::string CardShopOffer::boughtKey() const {
    return storekeys::cardShopOfferBought(object().name());
}

// The price is read back from the digits in the label, so the text on screen decides what the hero
// pays.
std::int32_t CardShopOffer::cost() const {
    return LabelValue::readInt(pieces_.price, "\\d+", 0);
}

std::int32_t CardShopOffer::cardIndex() const {
    return links_.store.getInt(cardIndexKey(), defaultIndex_);
}

void CardShopOffer::setCardIndex(std::int32_t value) {
    value = std::clamp(value, kFirstId, kLastId);
    // Ids count from 1 and rows from 0, so id 30 is row 29. The clamp above keeps the row within 0
    // to 29.
    const MonsterRow& row =
        GameTables::instance().monsters.rows.at(static_cast<std::size_t>(value - 1));
    pieces_.cardName.setText(gameText("card_shop.card_name", {{"species", row.species}}));
    links_.store.setInt(cardIndexKey(), value);
}

bool CardShopOffer::bought() const {
    return links_.store.getInt(boughtKey(), 0) > 0;
}

void CardShopOffer::setBought(bool value) {
    links_.store.setInt(boughtKey(), value ? 1 : 0);
    // The mark and the buy button swap places: exactly one of them is active after this.
    pieces_.bought.object().setActive(value);
    pieces_.buy.object().setActive(!value);
}

void CardShopOffer::start() {
    // A text is replaced here; a number out of range just below, by the default offer.
    std::int32_t stored =
        StoredRange::read(links_.store, cardIndexKey(), defaultIndex_, INT32_MIN, INT32_MAX);
    if (stored < kFirstId || stored > kLastId) {
        Log::write("CardShopOffer: " + object().name() + " offered monster " +
                   std::to_string(stored) + ", reset to " + std::to_string(defaultIndex_));
        stored = defaultIndex_;
    }
    setCardIndex(stored);
    // Passing the stored mark through setBought also puts the right one of mark and button on
    // screen after a restart.
    setBought(StoredRange::read(links_.store, boughtKey(), 0, 0, 1) > 0);
    pieces_.buy.onClick.add([this] { buy(); });
}

void CardShopOffer::buy() {
    const std::int32_t price = cost();
    if (links_.record.diamonds() < price) {
        FloatingMessages::showWarning(gameText("card_shop.short_of_diamonds"));
        return;
    }
    links_.record.setDiamonds(links_.record.diamonds() - price);
    setBought(true);
    // The offer holds an id from 1, the cards are indexed from 0: monster 7 adds to card 6.
    links_.cards.addCard1(cardIndex() - 1);
    FloatingMessages::show(gameText("card_shop.card_bought", {{"card", pieces_.cardName.text()}}));
}
