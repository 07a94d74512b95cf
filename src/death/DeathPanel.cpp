/*
 * Builds the death panel and connects its parts. The labels and buttons come first, because the
 * components that follow are given them; Revival comes before the four ways back, which call it to
 * end a death. Clicks then lead to a payment, and the clock and daily hooks drive the wait and the
 * prices. The wait and Revival sit on the panel, the paying options on a separate holder.
 */
#include "death/DeathPanel.h"

#include <array>
#include <string>
#include <string_view>

#include "death/Death.h"
#include "death/Revival.h"
#include "death/ReviveByWaiting.h"
#include "death/ReviveWithDiamonds.h"
#include "death/ReviveWithEnergy.h"
#include "death/ReviveWithFame.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "tables/GameWords.h"
#include "time/DailyTimer.h"
#include "time/NetworkClock.h"
#include "ui/Grid.h"
#include "ui/LayoutGrid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kCountdown{250, 200, 120, 255};

// The two widgets of one paying option, handed back so that build can wire them once the
// components exist.
struct Option {
    Button& button;
    Label& price;
};

// Builds the widgets for one option; `column` runs from 0 to 2 and `name` is the prefix of both
// object names.
Option buildOption(Object& box, int column, const std::string& name, const std::string& caption,
                   const std::string& priceText) {
    // Each option is a button over its price, the three side by side.
    const Grid buttons = LayoutGrid::place("diamondToRetire_but", "die_option_gap", box.size());
    // Uses the same gap as the buttons' grid, so that a price keeps to its button's column.
    const Grid prices = LayoutGrid::place("diamondToRetire_txt", "die_option_gap", box.size());
    Button& button = UiFactory::makeButton(box, name + "_but", buttons.at(column, 0), caption,
                                           Theme::kHeadingFont);
    Label& price = UiFactory::makeLabel(
        box, name + "_txt", prices.at(column, 0), priceText,
        UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));
    return {button, price};
}

}  // namespace

// The components and hooks keep referring to the store, record, clocks and dice behind `links`, so
// those must outlive the panel.
DeathPanel::Built DeathPanel::build(Object& parent, Object& panels, const Links& links) {
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, "die_panel", ScreenLayout::place("die_panel_box"), gameText("death.title"));
    Object& panel = modal.panel;
    Object& box = modal.box;
    const auto inBox = [&box](std::string_view name) {
        return ScreenLayout::place(name, box.size());
    };
    UiFactory::makeLabel(box, "die_panel_hint", inBox("die_panel_hint"), gameText("death.hint"),
                         UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));
    UiFactory::makeLabel(box, "die_panel_wait", inBox("die_panel_wait"),
                         gameText("death.wait_caption"),
                         UiFactory::style(Theme::kTextFont, Theme::kText, TextAlign::Center));
    // The text is a placeholder until ReviveByWaiting writes the time left.
    Label& countdown =
        UiFactory::makeLabel(box, "needTimeToRetire_txt", inBox("needTimeToRetire_txt"), "0:0:0",
                             UiFactory::style(Theme::kFigureFont, kCountdown, TextAlign::Center));

    // The daily price is only the first text: ReviveByPaying puts the stored price in its place at
    // start. The wording must hold a number followed by 点, since the price is read back out of
    // this label.
    const Option diamond =
        buildOption(box, 0, "diamondToRetire", gameText("death.diamonds_button"),
                    gameText("death.diamonds_price",
                             {{"price", std::to_string(tunedInt("death.diamonds_daily_price"))}}));
    const Option fame =
        buildOption(box, 1, "powerToRetire", gameText("death.fame_button"),
                    gameText("death.fame_price",
                             {{"price", std::to_string(tunedInt("death.fame_daily_price"))}}));
    const Option energy =
        buildOption(box, 2, "playtimesToRetire", gameText("death.energy_button"),
                    gameText("death.energy_price",
                             {{"price", std::to_string(tunedInt("death.energy_daily_price"))}}));

    Store& store = links.store;
    Revival& revival = panel.addComponent<Revival>(store, panel, links.dice);
    // Added without a check, so the caller has to supply a closeEvent that can be called.
    revival.onRevive.add(links.closeEvent);
    // The story hook may be left empty; calling an empty std::function would throw, so it is not
    // added.
    if (links.tellInStory) {
        revival.onTold.add(links.tellInStory);
    }
    ReviveByWaiting& waiting =
        panel.addComponent<ReviveByWaiting>(store, links.deviceClock, revival);
    waiting.waitLabel = &countdown;

    // The rectangle is empty because this object only carries components and shows nothing itself.
    Object& holder = UiFactory::makeObject(parent, "die_options", {0, 0, 0, 0});
    auto& withDiamonds = holder.addComponent<ReviveWithDiamonds>(store, revival);
    auto& withFame = holder.addComponent<ReviveWithFame>(store, revival);
    auto& withEnergy = holder.addComponent<ReviveWithEnergy>(store, revival);
    // The labels must be set before the options start, as their start writes the price into the
    // label and asserts that there is one.
    withDiamonds.priceLabel = &diamond.price;
    withFame.priceLabel = &fame.price;
    withEnergy.priceLabel = &energy.price;
    // Seen through their shared base, the three options can be given the record and reset in one
    // loop.
    const std::array<ReviveByPaying*, 3> options = {&withDiamonds, &withFame, &withEnergy};
    for (ReviveByPaying* option : options) {
        option->heroRecord = &links.record;
    }
    // The capture refers to the component itself, not to a local of build, so it stays good after
    // build returns.
    diamond.button.onClick.add([&withDiamonds] { withDiamonds.payDiamonds(); });
    fame.button.onClick.add([&withFame] { withFame.payFame(); });
    energy.button.onClick.add([&withEnergy] { withEnergy.payEnergy(); });
    // The dead hero cannot walk away from the panel; escape says so instead.
    modal.modal.onEscape.add([] { FloatingMessages::show(gameText("death.stay_hint")); });

    // init measures a stored death against the network clock, so it has to wait for the clock's
    // time; before that, the time left would mean nothing.
    links.clock.onReady.add([&waiting] { waiting.init(); });
    // `options` is captured by copy, since the local array is gone by the time a new day comes.
    links.daily.onNewDay.add([&waiting, options] {
        waiting.onNewDay();
        for (ReviveByPaying* option : options) {
            option->onNewDay();
        }
    });

    // Comes last because it takes references to all four ways back.
    Death& data =
        panel.addComponent<Death>(Death::Ways{withDiamonds, withFame, withEnergy, waiting});
    return {panel, data, revival, waiting, withDiamonds, withFame, withEnergy};
}
