/*
 * Assembles the battlefield's modal panel from named pieces, each placed by its layout entry, and
 * hands references to them to one Battlefield component that runs them afterwards. The modal frame
 * comes first, then the monster side, the army side and the help text, since the component can
 * only be made once all its pieces exist. Numbers start at 0 and the parts that depend on a
 * fight's state start hidden. No game rule is decided here beyond the wording of the help text.
 */
#include "monsters/BattlefieldPanel.h"

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/ProgressBar.h"
#include "monsters/Battlefield.h"
#include "tables/GameWords.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kHurt{255, 96, 96, 255};
constexpr Color kPopupBox{18, 22, 36, 215};
constexpr Color kPopupText{255, 224, 96, 255};
constexpr Color kBarBack{60, 30, 36, 255};
constexpr Color kBarFill{220, 60, 60, 255};

// Where the layout puts the named piece inside `parent`.
Rect in(const Object& parent, std::string_view name) {
    return ScreenLayout::place(name, parent.size());
}

TextStyle centred(float size, Color color = Theme::kText) {
    return UiFactory::style(size, color, TextAlign::Center);
}

}  // namespace

// The returned field is a component of the panel object, so the panel owns it and callers only
// borrow it. Both the links and the pieces are references to things made elsewhere, which must
// stay alive as long as the panel.
Battlefield& BattlefieldPanel::build(Object& parent, const Links& links) {
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(parent, kPanelName, ScreenLayout::place("battlefield_panel_box"),
                                  gameText("battlefield.title"));
    Object& panel = modal.panel;
    Object& box = modal.box;
    const Battlefield::MonsterSide monster = buildMonster(box, links.store);
    const Battlefield::ArmySide army = buildArmy(box);
    Object& help = buildHelp(box);
    UiFactory::makeCloseButton(box, "battlefield_close", in(box, "battlefield_close"), panel);
    // Damage and rewards in a small dark box: readable over the monster while it flashes.
    Battlefield& field = panel.addComponent<Battlefield>(
        links, Battlefield::Pieces{
                   monster, army, help,
                   FloatingMessages::standardPrefab(0.5f, 1.2f, kPopupBox, kPopupText, 200),
                   FloatingMessages::standardPrefab()});
    // The handler holds a reference to the field, so the two must live equally long; both are made
    // for the same panel. Keys reach the battlefield through the modal rather than through the
    // world.
    modal.modal.onKey.add([&field](Key key) { field.handleKey(key); });
    return field;
}

// The store is needed only for the progress bar. Everything else here is plain scene objects that
// the battlefield fills in later.
Battlefield::MonsterSide BattlefieldPanel::buildMonster(Object& box, Store& store) {
    Label& name = UiFactory::makeLabel(box, "monstyName_txt", in(box, "monstyName_txt"), "",
                                       centred(Theme::kTitleFont, Color{255, 210, 120, 255}));
    Object& monster = UiFactory::makeObject(box, "monsty", in(box, "monsty"));
    // Its picture is the summoned monster's icon, "monster/<name>".
    monster.addComponent<Image>("", Color{255, 255, 255, 255});
    monster.setActive(false);
    // A child of the box and not of the monster, so hiding the monster does not hide the popups
    // placed here.
    Object& popupPlace = UiFactory::makeObject(box, "hurt_parent", in(box, "hurt_parent"));

    // The health bar and the time left; once the fight is over a line in the timer's place
    // says how it ended.
    Object& details = UiFactory::makeObject(box, "fight_details", in(box, "fight_details"));
    // The timer stands beside the details, not inside them, so either can be shown without the
    // other. The ending line below is a third sibling for the same reason.
    Object& timer = UiFactory::makeObject(box, "fight_timer", in(box, "fight_timer"));
    Label& fightState =
        UiFactory::makeLabel(box, "fight_state_txt", in(box, "fight_state_txt"), "",
                             centred(Theme::kHeadingFont, Color{255, 210, 120, 255}));
    // Hidden at first, because it shares the timer's place and the two would overlap.
    fightState.object().setActive(false);
    Object& bar = UiFactory::makeObject(details, "blood_bar", in(details, "blood_bar"));
    bar.addComponent<Image>("", kBarBack);
    Object& fill = UiFactory::makeObject(bar, "blood_fill", in(bar, "blood_fill"));
    // The progress bar sits on the background object and drives three pieces made apart from it:
    // the fill picture and the two number labels. They are linked here by pointer, one after
    // another, as soon as each exists.
    ProgressBar& health = bar.addComponent<ProgressBar>(store);
    health.image = &fill.addComponent<Image>("", kBarFill);
    // Right-aligned so that a longer number grows to the left, away from the slash that follows
    // it.
    health.currentLabel =
        &UiFactory::makeLabel(details, "blood_current", in(details, "blood_current"), "0",
                              UiFactory::style(Theme::kTextFont, Theme::kText, TextAlign::Right));
    UiFactory::makeLabel(details, "blood_slash", in(details, "blood_slash"), "/",
                         centred(Theme::kTextFont));
    health.totalLabel = &UiFactory::makeLabel(details, "blood_total", in(details, "blood_total"),
                                              "0", UiFactory::style(Theme::kTextFont));

    UiFactory::makeLabel(timer, "times_caption", in(timer, "times_caption"),
                         gameText("battlefield.time_left"),
                         UiFactory::style(Theme::kHeadingFont, Theme::kDimText, TextAlign::Right));
    Label& timeLeft =
        UiFactory::makeLabel(timer, "times_txt", in(timer, "times_txt"), "",
                             UiFactory::style(Theme::kHeadingFont, Color{255, 240, 160, 255}));
    // The values fill MonsterSide by position. Name, time left and fight state are all labels, so
    // swapping two of them would still compile and send text to the wrong place.
    return {name, monster, popupPlace, details, health, timer, timeLeft, fightState};
}

Battlefield::ArmySide BattlefieldPanel::buildArmy(Object& box) {
    const TextStyle count = UiFactory::style(Theme::kTextFont);
    // Each count's label holds its number, which the battlefield reads and writes: it starts
    // at 0.
    const auto zero = [](std::string_view text) { return gameText(text, {{"count", "0"}}); };
    // The one name serves both as the object's name and as its layout entry, so renaming a label
    // means renaming its entry in the layout too.
    auto tier = [&](const char* name, std::string_view text) -> Label& {
        return UiFactory::makeLabel(box, name, in(box, name), zero(text), count);
    };
    Label& farmers = tier("farmer_txt", "battlefield.farmers");
    Label& militia = tier("militia_txt", "battlefield.militia");
    Label& soldiers = tier("soldier_txt", "battlefield.soldiers");
    Label& knights = tier("knight_txt", "battlefield.knights");
    Label& royalKnights = tier("royalknight_txt", "battlefield.royal_knights");
    Label& warLeaders = tier("warLeader_txt", "battlefield.war_leaders");
    Label& attack =
        UiFactory::makeLabel(box, "attack_txt", in(box, "attack_txt"), zero("battlefield.attack"),
                             UiFactory::style(Theme::kHeadingFont, kHurt));
    // This text has two placeholders, so the helper that fills in a single count does not fit.
    Label& supporters = UiFactory::makeLabel(
        box, "suportPeople_txt", in(box, "suportPeople_txt"),
        gameText("battlefield.supporters", {{"supporters", "0"}, {"people", "0"}}),
        UiFactory::style(Theme::kTextFont, Theme::kDimText));

    // Pairs a button with the label under which its cost is shown, so that one call can make both.
    struct Action {
        Button& button;
        Label& cost;
    };
    auto action = [&](const char* button, std::string_view caption, const char* label,
                      std::string_view cost) {
        // Braced values are evaluated from left to right, so the button is always made before its
        // cost label.
        return Action{UiFactory::makeButton(box, button, in(box, button), gameText(caption)),
                      UiFactory::makeLabel(box, label, in(box, label), zero(cost),
                                           UiFactory::style(Theme::kTextFont, Theme::kDimText))};
    };
    const Action callFarmers = action("callFarmer_btn", "battlefield.call_farmers",
                                      "callFarmer_txt", "battlefield.call_farmers_cost");
    const Action armNormally = action("normalupgrade_btn", "battlefield.arm_normally",
                                      "normalupgrade_txt", "battlefield.arm_normally_cost");
    const Action armPerfectly = action("prefectupgrade_btn", "battlefield.arm_perfectly",
                                       "prefectupgrade_txt", "battlefield.arm_perfectly_cost");
    Button& help = UiFactory::makeButton(box, "battlefield_help", in(box, "battlefield_help"),
                                         gameText("battlefield.help"));
    // Fifteen references in the exact order of ArmySide. The first eight are all labels and the
    // buttons share a type as well, so a wrong order compiles but mixes up counts or actions.
    return {farmers,
            militia,
            soldiers,
            knights,
            royalKnights,
            warLeaders,
            attack,
            supporters,
            callFarmers.button,
            callFarmers.cost,
            armNormally.button,
            armNormally.cost,
            armPerfectly.button,
            armPerfectly.cost,
            help};
}

// One line each.
std::string BattlefieldPanel::helpText() {
    const auto number = [](std::string_view name) { return std::to_string(tunedInt(name)); };
    // The time limit is turned into whole minutes by integer division, which drops the rest: 150
    // seconds would read as 2 minutes. The other numbers are shown just as they are tuned.
    const std::string lines[] = {
        gameText("battlefield.help_blows", {{"seconds", number("battlefield.strike_seconds")}}),
        gameText("battlefield.help_farmers",
                 {{"money", number("battlefield.farmer_money_threshold")},
                  {"price", number("battlefield.farmer_price")}}),
        gameText("battlefield.help_arm_normally"),
        gameText("battlefield.help_arm_perfectly"),
        gameText("battlefield.help_merging"),
        gameText("battlefield.help_time_limit",
                 {{"minutes", std::to_string(tunedInt("battlefield.fight_seconds") / 60)}}),
        gameText("battlefield.help_fresh_army"),
    };
    std::string text;
    // The line break goes before a line, and only once the text holds something, so the rules are
    // separated without a break at the very start or end.
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

// The text is composed once, while the panel is built; a tuned number that changed afterwards
// would not show until the panel is built again.
Object& BattlefieldPanel::buildHelp(Object& box) {
    Object& help = UiFactory::makePanel(box, "battlefield_help_panel",
                                        in(box, "battlefield_help_panel"), Color{20, 24, 38, 255});
    // A copy of the shared style, changed for this label alone: the rules begin at the top of the
    // panel however many there are, with wider gaps between the lines.
    TextStyle lines = UiFactory::style(Theme::kTextFont);
    lines.verticalAlign = VerticalAlign::Top;
    lines.lineSpacing = 1.5f;
    UiFactory::makeLabel(help, "battlefield_help_txt", in(help, "battlefield_help_txt"), helpText(),
                         lines);
    // Starts hidden; the battlefield receives it among its pieces.
    help.setActive(false);
    return help;
}
