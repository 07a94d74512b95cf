#include "monsters/CardShopPanel.h"

#include <array>
#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "monsters/CardShop.h"
#include "monsters/CardShopOffer.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"
#include "time/FixedHourTimer.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Rect kBox{170, 70, 620, 500};
constexpr float kOfferWidth = 280;
constexpr float kOfferHeight = 108;

struct Offer {
    int defaultIndex;
    const char* priceName;  // in balance.tsv, in diamonds
};
// The defaults show a spread of the table before the first refresh.
constexpr std::array<Offer, 6> kOffers{{{1, "card_shop.offer_1_price"},
                                        {7, "card_shop.offer_2_price"},
                                        {10, "card_shop.offer_3_price"},
                                        {16, "card_shop.offer_4_price"},
                                        {23, "card_shop.offer_5_price"},
                                        {28, "card_shop.offer_6_price"}}};

FixedHourTimer& dailyRefresh(Object& holder, Store& store, int hour) {
    const std::string name = storekeys::cardShopRefresh(hour);
    FixedHourTimer& callback =
        UiFactory::makeObject(holder, name, {0, 0, 0, 0}).addComponent<FixedHourTimer>(store);
    callback.key = name;
    callback.hour = hour;
    return callback;
}

}  // namespace

CardShop& CardShopPanel::build(Object& parent, Object& alwaysShown, const Links& links) {
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(parent, kPanelName, kBox, gameText("card_shop.title"));
    CardShop& shop = modal.panel.addComponent<CardShop>(links.rng);
    shop.heroRecord = &links.record;
    shop.timeLabel = &UiFactory::makeLabel(
        modal.box, "cardshop_time_txt", {Theme::kMargin, 50, kBox.w - 2 * Theme::kMargin, 28},
        gameText("card_shop.countdown_blank"),
        UiFactory::style(Theme::kTextFont, Theme::kDimText, TextAlign::Center));

    for (std::size_t index = 0; index < kOffers.size(); ++index) {
        const std::string name = "card_offer_" + std::to_string(index + 1);
        const float x = 20 + static_cast<float>(index % 2) * (kOfferWidth + 20);
        const float y = 88 + static_cast<float>(index / 2) * (kOfferHeight + 10);
        Object& box = UiFactory::makePanel(modal.box, name, {x, y, kOfferWidth, kOfferHeight},
                                           Color{40, 48, 72, 255});
        CardShopOffer& offer = box.addComponent<CardShopOffer>(links.store);
        offer.defaultIndex = kOffers[index].defaultIndex;
        offer.heroRecord = &links.record;
        offer.monsterCards = &links.cards;
        offer.cardNameLabel = &UiFactory::makeLabel(box, name + "_name", {14, 8, 252, 34}, "",
                                                    UiFactory::style(Theme::kHeadingFont));
        UiFactory::makeObject(box, name + "_cost_icon", {14, 66, 24, 24})
            .addComponent<Image>("reward/diamonds", Theme::kDiamond);
        offer.cardcostLabel = &UiFactory::makeLabel(
            box, name + "_cost", {42, 60, 112, 36},
            gameText("card_shop.price",
                     {{"price", std::to_string(tunedInt(kOffers[index].priceName))}}),
            UiFactory::style(Theme::kTextFont, Theme::kDiamond));
        offer.buyButton = &UiFactory::makeButton(box, name + "_buy", {170, 58, 96, 40},
                                                 gameText("card_shop.buy"));
        offer.boughtLabel = &UiFactory::makeLabel(
            box, name + "_bought", {170, 58, 96, 40}, gameText("card_shop.bought"),
            UiFactory::style(Theme::kTextFont, Color{120, 230, 130, 255}, TextAlign::Center));
        offer.boughtLabel->object().setActive(false);
        shop.offers.push_back(&offer);
    }

    shop.refreshButton = &UiFactory::makeButton(
        modal.box, "cardshop_refresh", {Theme::kMargin, 442, 220, 44},
        gameText("card_shop.refresh",
                 {{"price", std::to_string(tunedInt("card_shop.refresh_price"))}}));
    UiFactory::makeCloseButton(modal.box, "cardshop_close",
                               {kBox.w - 160, 442, 140, Theme::kButtonHeight}, modal.panel);

    Object& holder = UiFactory::makeObject(alwaysShown, "cardshop_refreshes", {0, 0, 0, 0});
    shop.morningRefresh = &dailyRefresh(holder, links.store, 8);
    shop.eveningRefresh = &dailyRefresh(holder, links.store, 20);
    shop.morningRefresh->onFired.add([&shop] { shop.drawOffers(); });
    shop.eveningRefresh->onFired.add([&shop] { shop.drawOffers(); });
    return shop;
}
