/*
 * Builds the shop's modal panel with its offers, refresh button and countdown, then ties it to two
 * timers that live elsewhere in the scene. Each offer is a component on its own cell and the shop
 * holds pointers to them, so the cells must last as long as the shop. The timers are made before
 * the shop, which reads them for its countdown, and are connected to it last, once there is a shop
 * to call.
 */
#include "monsters/CardShopPanel.h"

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "monsters/CardShop.h"
#include "monsters/CardShopOffer.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"
#include "time/FixedHourTimer.h"
#include "ui/Grid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// One row per offer: the monster it starts with and the name under which its price is tuned.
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

// One name built from the hour serves as both the object's name and the timer's store key, so the
// two timers do not overwrite each other's state. The object has no size; it is there to carry the
// timer.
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
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        parent, kPanelName, ScreenLayout::place("cardshop_panel_box"), gameText("card_shop.title"));
    Object& box = modal.box;
    const auto inBox = [&box](std::string_view name) {
        return ScreenLayout::place(name, box.size());
    };
    Label& countdown = UiFactory::makeLabel(
        box, "cardshop_time_txt", inBox("cardshop_time_txt"), gameText("card_shop.countdown_blank"),
        UiFactory::style(Theme::kTextFont, Theme::kDimText, TextAlign::Center));

    Object& offers = UiFactory::makeObject(box, "card_offers", inBox("card_offers"));
    // The grid is sized by the number of rows in kOffers, so adding an offer there adds a cell,
    // but the cells still have to fit the area in the layout.
    const Grid grid =
        Grid::filling(offers.size(), ScreenLayout::place("card_offer_1", offers.size()),
                      static_cast<int>(kOffers.size()));
    // Every offer's pieces stand as the first one's.
    const Vec2 cellSize{grid.first.w, grid.first.h};
    // Looks up the first offer's entry whichever cell is being filled: the piece "buy" is placed
    // by "card_offer_1_buy" in all the cells, relative to the cell's own corner.
    const auto inCell = [cellSize](std::string_view piece) {
        return ScreenLayout::place(std::string("card_offer_1_") + std::string(piece), cellSize);
    };
    std::vector<CardShopOffer*> shopOffers;
    for (std::size_t index = 0; index < kOffers.size(); ++index) {
        // Numbered from 1, as in the layout. The offer derives its store keys from this object
        // name, so changing the name or the order would detach the saved monster and bought mark
        // from their offer.
        const std::string name = "card_offer_" + std::to_string(index + 1);
        Object& cell = UiFactory::makePanel(offers, name, grid.cell(static_cast<int>(index)),
                                            Color{40, 48, 72, 255});
        Label& cardName = UiFactory::makeLabel(cell, name + "_name", inCell("name"), "",
                                               UiFactory::style(Theme::kHeadingFont));
        UiFactory::makeObject(cell, name + "_cost_icon", inCell("cost_icon"))
            .addComponent<Image>("reward/diamonds", Theme::kDiamond);
        // More than decoration: CardShopOffer reads its cost back out of this label, so the
        // wording must keep the price as plain digits.
        Label& price = UiFactory::makeLabel(
            cell, name + "_cost", inCell("cost"),
            gameText("card_shop.price",
                     {{"price", std::to_string(tunedInt(kOffers[index].priceName))}}),
            UiFactory::style(Theme::kTextFont, Theme::kDiamond));
        Button& buy =
            UiFactory::makeButton(cell, name + "_buy", inCell("buy"), gameText("card_shop.buy"));
        Label& bought = UiFactory::makeLabel(
            cell, name + "_bought", inCell("bought"), gameText("card_shop.bought"),
            UiFactory::style(Theme::kTextFont, Color{120, 230, 130, 255}, TextAlign::Center));
        // Hidden until the offer knows from the store whether it was bought.
        bought.object().setActive(false);
        // The component goes on the cell itself, since the offer's keys come from the name of the
        // object it sits on. The card name label is still blank here and is filled when the offer
        // starts or is drawn.
        shopOffers.push_back(&cell.addComponent<CardShopOffer>(
            CardShopOffer::Links{links.store, links.record, links.cards},
            kOffers[index].defaultIndex, CardShopOffer::Pieces{cardName, price, buy, bought}));
    }

    // The caption takes its price from the same tuned value that CardShop charges, but only once,
    // while the panel is built.
    Button& refresh = UiFactory::makeButton(
        box, "cardshop_refresh", inBox("cardshop_refresh"),
        gameText("card_shop.refresh",
                 {{"price", std::to_string(tunedInt("card_shop.refresh_price"))}}));
    UiFactory::makeCloseButton(box, "cardshop_close", inBox("cardshop_close"), modal.panel);

    Object& holder = UiFactory::makeObject(alwaysShown, "cardshop_refreshes", {0, 0, 0, 0});
    FixedHourTimer& morningRefresh = dailyRefresh(holder, links.store, 8);
    FixedHourTimer& eveningRefresh = dailyRefresh(holder, links.store, 20);
    // The shop shares the panel's object, so it goes with the panel, while the timers hang under
    // alwaysShown.
    CardShop& shop = modal.panel.addComponent<CardShop>(
        links.rng, links.record,
        CardShop::Pieces{countdown, refresh, morningRefresh, eveningRefresh, shopOffers});
    // The timers call drawOffers and not refresh, so the automatic redraw costs no diamonds. Both
    // handlers hold a reference to the shop, which therefore has to live as long as the timers can
    // fire.
    morningRefresh.onFired.add([&shop] { shop.drawOffers(); });
    eveningRefresh.onFired.add([&shop] { shop.drawOffers(); });
    return shop;
}
