#include "monsters/CardShop.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "monsters/CardShopOffer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/base/Rng.h"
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
    if (heroRecord->diamonds() < kRefreshPrice) {
        FloatingMessages::showWarning("钻石不够");
        return;
    }
    heroRecord->setDiamonds(heroRecord->diamonds() - kRefreshPrice);
    drawOffers();
}

void CardShop::start() {
    assert(refreshButton != nullptr && "wire the shop's refresh button");
    refreshButton->onClick.add([this] { refresh(); });
}

void CardShop::update() {
    assert(time_txt != nullptr && morningRefresh != nullptr && eveningRefresh != nullptr &&
           "wire the shop's countdown and its two refreshes");
    const NetworkClock* clock = NetworkClock::current();
    // Without the network time there is nothing to count down from.
    if (clock == nullptr || !clock->ready()) {
        time_txt->setText("刷新倒计时：等待网络时间");
        return;
    }
    const std::uint32_t seconds =
        std::min(morningRefresh->secondsToNextFiring(), eveningRefresh->secondsToNextFiring());
    time_txt->setText("刷新倒计时：" + std::to_string(seconds / 3600) + "时" +
                      std::to_string(seconds / 60 % 60) + "分" + std::to_string(seconds % 60) +
                      "秒");
}
