#include "monsters/CardShop.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/base/Rng.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "monsters/CardShopOffer.h"
#include "tables/GameWords.h"
#include "time/FixedHourTimer.h"
#include "time/NetworkClock.h"

void CardShop::drawOffers() {
    for (CardShopOffer* offer : offers) {
        offer->setCardIndex(rng_.range(CardShopOffer::kFirstId, CardShopOffer::kLastId + 1));
        offer->setBought(false);
    }
}

void CardShop::refresh() {
    assert(heroRecord != nullptr && "link the shop to the record");
    const std::int32_t price = tunedInt("card_shop.refresh_price");
    if (heroRecord->diamonds() < price) {
        FloatingMessages::showWarning(gameText("card_shop.short_of_diamonds"));
        return;
    }
    heroRecord->setDiamonds(heroRecord->diamonds() - price);
    drawOffers();
}

void CardShop::start() {
    assert(refreshButton != nullptr && "wire the shop's refresh button");
    refreshButton->onClick.add([this] { refresh(); });
}

void CardShop::update() {
    assert(timeLabel != nullptr && morningRefresh != nullptr && eveningRefresh != nullptr &&
           "wire the shop's countdown and its two refreshes");
    const NetworkClock* clock = NetworkClock::current();
    // Without the network time there is nothing to count down from.
    if (clock == nullptr || !clock->ready()) {
        timeLabel->setText(gameText("card_shop.countdown_waiting"));
        return;
    }
    const std::uint32_t seconds =
        std::min(morningRefresh->secondsToNextFiring(), eveningRefresh->secondsToNextFiring());
    timeLabel->setText(
        gameText("card_shop.countdown", {{"hours", std::to_string(seconds / 3600)},
                                         {"minutes", std::to_string(seconds / 60 % 60)},
                                         {"seconds", std::to_string(seconds % 60)}}));
}
