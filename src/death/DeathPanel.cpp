#include "death/DeathPanel.h"

#include <string>

#include "death/DiamondToRetireData.h"
#include "death/DieEventplaneData.h"
#include "death/PlaytimeToRetireData.h"
#include "death/PowerToRetireData.h"
#include "death/Revival.h"
#include "death/TimeToRetireData.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Object.h"
#include "screens/UiFactory.h"
#include "state/UISeter.h"

namespace {

constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
constexpr float kBoxWidth = 520;
constexpr float kBoxHeight = 330;
constexpr float kMargin = 24;
constexpr float kOptionWidth = 140;
constexpr float kOptionGap = (kBoxWidth - 2 * kMargin - 3 * kOptionWidth) / 2;
constexpr float kOptionTop = 196;
constexpr Color kBackdrop{0, 0, 0, 170};
constexpr Color kDeathBox{52, 26, 32, 245};
constexpr Color kCountdown{250, 200, 120, 255};

struct Option {
    Button& button;
    Label& price;
};

Option buildOption(Object& box, int column, const std::string& name, const char* caption,
                   const char* priceText) {
    const float x = kMargin + static_cast<float>(column) * (kOptionWidth + kOptionGap);
    Button& button =
        UiFactory::makeButton(box, name + "_but", {x, kOptionTop, kOptionWidth, 48}, caption, 20);
    Label& price = UiFactory::makeLabel(
        box, name + "_txt", {x, kOptionTop + 56, kOptionWidth, 28}, priceText,
        UiFactory::style(16, UiFactory::kDimText, TextAlign::Center));
    return {button, price};
}

}  // namespace

DeathPanel::Built DeathPanel::build(Object& parent, Store& store, const DeviceClock& deviceClock,
                                    UISeter& record, Button& dice) {
    Object& panel =
        UiFactory::makePanel(parent, "die_panel", {0, 0, kDesignWidth, kDesignHeight}, kBackdrop);
    panel.setActive(false);
    Object& box = UiFactory::makePanel(panel, "die_panel_box",
                                       {(kDesignWidth - kBoxWidth) / 2,
                                        (kDesignHeight - kBoxHeight) / 2, kBoxWidth, kBoxHeight},
                                       kDeathBox);
    UiFactory::makeLabel(box, "die_panel_title", {0, 14, kBoxWidth, 36}, "你倒下了",
                         UiFactory::style(26, UiFactory::kText, TextAlign::Center));
    UiFactory::makeLabel(box, "die_panel_hint", {kMargin, 56, kBoxWidth - 2 * kMargin, 28},
                         "等待倒计时结束即可复活，也可以付出代价立刻复活",
                         UiFactory::style(16, UiFactory::kDimText, TextAlign::Center));
    UiFactory::makeLabel(box, "die_panel_wait", {kMargin, 100, kBoxWidth - 2 * kMargin, 26},
                         "复活倒计时", UiFactory::style(18, UiFactory::kText, TextAlign::Center));
    Label& countdown =
        UiFactory::makeLabel(box, "needTimeToRetire_txt", {kMargin, 128, kBoxWidth - 2 * kMargin, 44},
                             "0:0:0", UiFactory::style(34, kCountdown, TextAlign::Center));

    const Option diamond = buildOption(box, 0, "diamondToRetire", "钻石复活", "消耗钻石1点");
    const Option power = buildOption(box, 1, "powerToRetire", "声望复活", "消耗声望1点");
    const Option playtime = buildOption(box, 2, "playtimesToRetire", "精力复活", "消耗精力10点");

    Revival& revival = panel.addComponent<Revival>(store);
    revival.dieEventplane = &panel;
    revival.dice_btn = &dice;
    TimeToRetireData& time = panel.addComponent<TimeToRetireData>(store, deviceClock, revival);
    time.needTimeToRetire_txt = &countdown;

    Object& holder = UiFactory::makeObject(parent, "die_options", {0, 0, 0, 0});
    auto& diamondData = holder.addComponent<DiamondToRetireData>(store, revival);
    auto& powerData = holder.addComponent<PowerToRetireData>(store, revival);
    auto& playtimeData = holder.addComponent<PlaytimeToRetireData>(store, revival);
    diamondData.price_txt = &diamond.price;
    powerData.price_txt = &power.price;
    playtimeData.price_txt = &playtime.price;
    for (PayToRetireData* option :
         {static_cast<PayToRetireData*>(&diamondData), static_cast<PayToRetireData*>(&powerData),
          static_cast<PayToRetireData*>(&playtimeData)}) {
        option->uiSeter = &record;
        option->msg_parent = &box;
    }
    diamond.button.onClick.add([&diamondData] { diamondData.btn_diamondToRetire(); });
    power.button.onClick.add([&powerData] { powerData.btn_powerToRetire(); });
    playtime.button.onClick.add([&playtimeData] { playtimeData.btn_playtimeToRetire(); });

    DieEventplaneData& data = panel.addComponent<DieEventplaneData>();
    data.diamondToRetire = &diamondData;
    data.powerToRetire = &powerData;
    data.playtimeToRetireData = &playtimeData;
    data.timeToRetireData = &time;
    record.dieEventplane = &panel;
    return {panel, data, revival, time, diamondData, powerData, playtimeData};
}
