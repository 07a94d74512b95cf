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

// Offers keep their state under their own object names, so the names must differ.
std::string CardShopOffer::cardIndexKey() const {
    return storekeys::cardShopOfferCard(object().name());
}

std::string CardShopOffer::boughtKey() const {
    return storekeys::cardShopOfferBought(object().name());
}

std::int32_t CardShopOffer::cost() const {
    assert(cardcostLabel != nullptr && "wire the offer's price label");
    return LabelValue::readInt(*cardcostLabel, "\\d+", 0);
}

std::int32_t CardShopOffer::cardIndex() const {
    return store_.getInt(cardIndexKey(), defaultIndex);
}

void CardShopOffer::setCardIndex(std::int32_t value) {
    assert(cardNameLabel != nullptr && "wire the offer's name label");
    value = std::clamp(value, kFirstId, kLastId);
    monsterRow = GameTables::instance().monsters.rows.at(static_cast<std::size_t>(value - 1));
    cardNameLabel->setText(gameText("card_shop.card_name", {{"species", monsterRow.species}}));
    store_.setInt(cardIndexKey(), value);
}

bool CardShopOffer::bought() const {
    return store_.getInt(boughtKey(), 0) > 0;
}

void CardShopOffer::setBought(bool value) {
    assert(boughtLabel != nullptr && buyButton != nullptr && "wire the offer's mark and button");
    store_.setInt(boughtKey(), value ? 1 : 0);
    boughtLabel->object().setActive(value);
    buyButton->object().setActive(!value);
}

void CardShopOffer::start() {
    assert(defaultIndex >= kFirstId && defaultIndex <= kLastId &&
           "an offer's default is a monster id, 1 to 30");
    // A text is replaced here; a number out of range just below, by the default offer.
    std::int32_t stored =
        StoredRange::read(store_, cardIndexKey(), defaultIndex, INT32_MIN, INT32_MAX);
    if (stored < kFirstId || stored > kLastId) {
        Log::write("CardShopOffer: " + object().name() + " offered monster " +
                   std::to_string(stored) + ", reset to " + std::to_string(defaultIndex));
        stored = defaultIndex;
    }
    setCardIndex(stored);
    setBought(StoredRange::read(store_, boughtKey(), 0, 0, 1) > 0);
    buyButton->onClick.add([this] { buy(); });
}

void CardShopOffer::buy() {
    assert(heroRecord != nullptr && monsterCards != nullptr &&
           "link the offer to the record and the card counts");
    const std::int32_t price = cost();
    if (heroRecord->diamonds() < price) {
        FloatingMessages::showWarning(gameText("card_shop.short_of_diamonds"));
        return;
    }
    heroRecord->setDiamonds(heroRecord->diamonds() - price);
    setBought(true);
    monsterCards->addCard1(cardIndex() - 1);
    FloatingMessages::show(gameText("card_shop.card_bought", {{"card", cardNameLabel->text()}}));
}
