/*
 * Lays out the developer panel and connects it to a DeveloperActions component. The order matters:
 * the buttons and labels are made first, the component is then created with references to three of
 * those labels, and only after that are the click handlers added, because they capture the
 * component. A table of actions drives the main buttons, while the pattern tools are wired one by
 * one. The chosen pattern and start position live in counters shared with the handlers, and each
 * change goes both to the component and to its caption.
 */
#include "devpanel/DeveloperPanel.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devpanel/DeveloperActions.h"
#include "engine/scene/Modal.h"
#include "tables/GameWords.h"
#include "ui/Grid.h"
#include "ui/LayoutGrid.h"
#include "ui/PanelTextSize.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// One row of the button table. The component is a parameter of run, not a capture, because the
// table is filled before the component exists.
struct Action {
    const char* name;
    const char* caption;  // the name of its text
    std::function<void(DeveloperActions&)> run;
};

// The text and patterns to try ("dev.test_text", "dev.pattern_1" to 5): groups, a
// pattern that matches nothing, one that matches the empty text, and one that does not
// compile.
constexpr std::array<std::string_view, 5> kPatterns = {
    "dev.pattern_1", "dev.pattern_2", "dev.pattern_3", "dev.pattern_4", "dev.pattern_5"};
// The index is not checked, so it must stay below kPatterns.size(); the handler that steps through
// the patterns keeps it there with a remainder.
std::string pattern(std::size_t index) {
    return gameText(kPatterns[index]);
}
// Start positions offered in turn by the next-start button: 0, 5, 20, then 0 again.
constexpr std::array<int, 3> kStarts = {0, 5, 20};

}  // namespace

DeveloperActions& DeveloperPanel::build(Object& panels, const Links& links) {
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, "test_panel", ScreenLayout::place("test_panel_box"), gameText("dev.title"));
    Object& box = modal.box;
    // Places a named element relative to the box's size. It holds box by reference and is used
    // only while build runs.
    const auto inBox = [&box](std::string_view name) {
        return ScreenLayout::place(name, box.size());
    };
    // The row order is the order on screen: row i goes into grid cell i, and its button is later
    // matched to its action by the same index. A row put in the middle shifts the buttons after
    // it.
    const std::vector<Action> actions = {
        {"test_addMoney_1000", "dev.test_addMoney_1000",
         [](DeveloperActions& s) { s.addMoney(1000); }},
        {"test_addMoney_100000", "dev.test_addMoney_100000",
         [](DeveloperActions& s) { s.addMoney(100000); }},
        {"test_setPlaytimes", "dev.test_setPlaytimes", [](DeveloperActions& s) { s.setEnergy(); }},
        {"test_getallCard", "dev.test_getallCard", [](DeveloperActions& s) { s.giveAllCards(); }},
        {"test_addTalent", "dev.test_addTalent", [](DeveloperActions& s) { s.addSkill(); }},
        {"test_moveOfSteps_1", "dev.test_moveOfSteps_1",
         [](DeveloperActions& s) { s.moveOfSteps(1); }},
        {"test_moveOfSteps_6", "dev.test_moveOfSteps_6",
         [](DeveloperActions& s) { s.moveOfSteps(6); }},
        {"test_moveOfSteps_12", "dev.test_moveOfSteps_12",
         [](DeveloperActions& s) { s.moveOfSteps(12); }},
        {"test_speedup", "dev.test_speedup", [](DeveloperActions& s) { s.speedup(); }},
        {"test_addMission", "dev.test_addMission", [](DeveloperActions& s) { s.addMission(); }},
        {"test_removeMission", "dev.test_removeMission",
         [](DeveloperActions& s) { s.removeMission(); }},
        {"test_setMission_proess_num", "dev.test_setMission_proess_num",
         [](DeveloperActions& s) { s.setMissionProgress(); }},
        {"test_setMissiontime", "dev.test_setMissiontime",
         [](DeveloperActions& s) { s.setMissionTime(); }},
        {"test_setWarStartime", "dev.test_setWarStartime",
         [](DeveloperActions& s) { s.setWarStartTime(); }},
        {"test_setWarWin", "dev.test_setWarWin", [](DeveloperActions& s) { s.setWarWin(); }},
        {"test_setDieTime", "dev.test_setDieTime", [](DeveloperActions& s) { s.setDieTime(); }},
        {"test_seeADS", "dev.test_seeADS", [](DeveloperActions& s) { s.showVideo(); }},
        {"test_loadADS_G", "dev.test_loadADS_G", [](DeveloperActions& s) { s.loadVideo(); }},
        {"test_adsReward", "dev.test_adsReward", [](DeveloperActions& s) { s.payVideoReward(); }},
    };
    // The first row's name is also the layout name that positions the grid, so whichever action
    // stands first needs a place in the layout.
    const Grid grid = LayoutGrid::place(actions.front().name, "test_action_gap", box.size());
    // The buttons come before the labels the script writes to, so they are wired once the
    // script is built.
    std::vector<Button*> actionButtons;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actionButtons.push_back(
            &UiFactory::makeButton(box, actions[i].name, grid.cell(static_cast<int>(i)),
                                   gameText(actions[i].caption), Theme::kBodyFont));
    }

    const TextStyle small = UiFactory::style(Theme::kBodyFont);
    UiFactory::makeLabel(box, "test_ads_caption", inBox("test_ads_caption"),
                         gameText("dev.ads_caption"), small);
    // Shows "null" only until the component's first update, which overwrites it with the state of
    // the ads.
    Label& videoState =
        UiFactory::makeLabel(box, "test_ads_state", inBox("test_ads_state"), "null", small);
    UiFactory::makeLabel(box, "test_text_caption", inBox("test_text_caption"),
                         gameText("dev.text_caption"), small);
    Label& testText = UiFactory::makeLabel(box, "test_text", inBox("test_text"),
                                           gameText("dev.test_text"), small);
    // This caption and the start caption below are filled with the first choices by hand. They
    // must agree with pattern(0) and kStarts[0], which the component is given further down, or the
    // panel would show one setting and use another.
    Label& patternLabel =
        UiFactory::makeLabel(box, "test_pattern", inBox("test_pattern"),
                             gameText("dev.pattern_caption", {{"pattern", pattern(0)}}), small);
    Label& startLabel =
        UiFactory::makeLabel(box, "test_startat", inBox("test_startat"),
                             gameText("dev.start_caption", {{"start", "0"}}), small);
    // The four tool buttons have a grid of their own, positioned by the place of test_nextPattern.
    const Grid tools = LayoutGrid::place("test_nextPattern", "test_tool_gap", box.size());
    Button& nextPattern = UiFactory::makeButton(box, "test_nextPattern", tools.cell(0),
                                                gameText("dev.next_pattern"), Theme::kBodyFont);
    Button& nextStart = UiFactory::makeButton(box, "test_nextStart", tools.cell(1),
                                              gameText("dev.next_start"), Theme::kBodyFont);
    Button& match = UiFactory::makeButton(box, "test_testMatche", tools.cell(2),
                                          gameText("dev.match"), Theme::kBodyFont);
    Button& replace = UiFactory::makeButton(box, "test_testReplace", tools.cell(3),
                                            gameText("dev.replace"), Theme::kBodyFont);
    TextStyle logStyle =
        UiFactory::style(PanelTextSize::atLeastSmallest(Theme::kSmallFont), Theme::kDimText);
    // Lines are then read from the top of the box down, wherever the text ends.
    logStyle.verticalAlign = VerticalAlign::Top;
    Label& log = UiFactory::makeLabel(box, "test_log", inBox("test_log"), "", logStyle);

    // Added to the modal's panel and not to its inner box, because togglePanel switches the object
    // the component sits on. The labels are passed as references, so they have to exist by now.
    DeveloperActions& script = modal.panel.addComponent<DeveloperActions>(
        links, DeveloperActions::Labels{videoState, testText, log});
    script.setPattern(pattern(0));
    script.setSearchFrom(kStarts[0]);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // run is copied into the handler because the actions table is local and gone once build
        // returns. The component is captured by reference and has to live as long as the buttons
        // can be clicked.
        actionButtons[i]->onClick.add([&script, run = actions[i].run] { run(script); });
    }
    // The counter must outlive build and keep its value between clicks, so the handler holds it
    // through a shared pointer. The remainder wraps it: from 4, (4 + 1) % 5 gives 0, the first
    // pattern.
    auto patternIndex = std::make_shared<std::size_t>(0);
    nextPattern.onClick.add([&script, &patternLabel, patternIndex] {
        *patternIndex = (*patternIndex + 1) % kPatterns.size();
        script.setPattern(pattern(*patternIndex));
        patternLabel.setText(
            gameText("dev.pattern_caption", {{"pattern", pattern(*patternIndex)}}));
    });
    // Same scheme for the start position: index 2 (start 20) is followed by (2 + 1) % 3 = 0, which
    // is start 0.
    auto startIndex = std::make_shared<std::size_t>(0);
    nextStart.onClick.add([&script, &startLabel, startIndex] {
        *startIndex = (*startIndex + 1) % kStarts.size();
        script.setSearchFrom(kStarts[*startIndex]);
        startLabel.setText(
            gameText("dev.start_caption", {{"start", std::to_string(kStarts[*startIndex])}}));
    });
    match.onClick.add([&script] { script.tryMatch(); });
    replace.onClick.add([&script] { script.testReplace(); });

    Button& close =
        UiFactory::makeButton(box, "test_close", inBox("test_close"), gameText("ui.close"));
    // Closing is the same switch that opens the panel: a click is made while it is shown, so the
    // toggle hides it.
    close.onClick.add([&script] { script.togglePanel(); });
    return script;
}
