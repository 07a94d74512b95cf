/*
 * Redraws the shop's offers, either for diamonds through the refresh button or for free when
 * drawOffers is called from outside, and keeps the countdown label current. The button is wired in
 * start. The countdown only reads the two timers and does not cause a redraw itself.
 */
#include "monsters/CardShop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Rng.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "monsters/CardShopOffer.h"
#include "tables/GameWords.h"
#include "time/FixedHourTimer.h"
#include "time/NetworkClock.h"

CardShop::CardShop(Rng& rng, HeroRecord& record, Pieces pieces)
    : rng_(rng), record_(record), pieces_(std::move(pieces)) {}

void CardShop::drawOffers() {
    for (CardShopOffer* offer : pieces_.offers) {
        // The upper bound is exclusive, hence the + 1. Each draw is independent, so two offers can
        // show the same monster.
        offer->setCardIndex(rng_.range(CardShopOffer::kFirstId, CardShopOffer::kLastId + 1));
        offer->setBought(false);
    }
}

void CardShop::refresh() {
    const std::int32_t price = tunedInt("card_shop.refresh_price");
    // Holding exactly the price is enough.
    if (record_.diamonds() < price) {
        FloatingMessages::showWarning(gameText("card_shop.short_of_diamonds"));
        return;
    }
    record_.setDiamonds(record_.diamonds() - price);
    drawOffers();
}

void CardShop::start() {
    pieces_.refresh.onClick.add([this] { refresh(); });
}

void CardShop::update() {
    const NetworkClock* clock = NetworkClock::current();
    // Without the network time there is nothing to count down from.
    if (clock == nullptr || !clock->ready()) {
        pieces_.countdown.setText(gameText("card_shop.countdown_waiting"));
        return;
    }
    // The nearer of the two timers counts. With 3725 seconds left the label gets 1 hour, 2 minutes
    // and 5 seconds.
    const std::uint32_t seconds = std::min(pieces_.morningRefresh.secondsToNextFiring(),
                                           pieces_.eveningRefresh.secondsToNextFiring());
    pieces_.countdown.setText(
        gameText("card_shop.countdown", {{"hours", std::to_string(seconds / 3600)},
                                         {"minutes", std::to_string(seconds / 60 % 60)},
                                         {"seconds", std::to_string(seconds % 60)}}));
}
