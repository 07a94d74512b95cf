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
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// Below the banner strip, which may show at the top.
constexpr Rect kBox{30, 84, 900, 550};
constexpr std::size_t kColumns = 5;
constexpr float kColumn = 172;
constexpr float kButtonWidth = 164;
constexpr float kButtonHeight = 36;
constexpr float kRowStep = 42;
constexpr float kLeft = 20;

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
std::string pattern(std::size_t index) {
    return gameText(kPatterns[index]);
}
constexpr std::array<int, 3> kStarts = {0, 5, 20};

}  // namespace

DeveloperActions& DeveloperPanel::build(Object& panels, const Links& links) {
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(panels, "test_panel", kBox, gameText("dev.title"));
    Object& box = modal.box;
    DeveloperActions& script = modal.panel.addComponent<DeveloperActions>();
    script.heroRecord = &links.record;
    script.eventEngine = &links.control;
    script.monsterCards = &links.cards;
    script.rewardedVideo = &links.ads;
    script.death = links.death;
    script.deviceClock = &links.deviceClock;
    script.pattern = pattern(0);
    script.searchFrom = kStarts[0];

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
    const Grid grid{{kLeft, 56, kButtonWidth, kButtonHeight}, kColumn, kRowStep, kColumns};
    float y = 56;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Rect cell = grid.cell(static_cast<int>(i));
        y = cell.y;
        Button& button = UiFactory::makeButton(box, actions[i].name, cell,
                                               gameText(actions[i].caption), Theme::kBodyFont);
        button.onClick.add([&script, run = actions[i].run] { run(script); });
    }
    y += kRowStep + 6;

    const TextStyle small = UiFactory::style(Theme::kBodyFont);
    UiFactory::makeLabel(box, "test_ads_caption", {kLeft, y, 120, 30}, gameText("dev.ads_caption"),
                         small);
    script.text =
        &UiFactory::makeLabel(box, "test_ads_state", {kLeft + 120, y, 200, 30}, "null", small);
    y += 36;
    UiFactory::makeLabel(box, "test_text_caption", {kLeft, y, 90, 30}, gameText("dev.text_caption"),
                         small);
    script.testText = &UiFactory::makeLabel(box, "test_text", {kLeft + 90, y, 770, 30},
                                            gameText("dev.test_text"), small);
    y += 34;
    Label& patternLabel =
        UiFactory::makeLabel(box, "test_pattern", {kLeft, y, 420, 30},
                             gameText("dev.pattern_caption", {{"pattern", pattern(0)}}), small);
    Label& startLabel =
        UiFactory::makeLabel(box, "test_startat", {kLeft + 430, y, 160, 30},
                             gameText("dev.start_caption", {{"start", "0"}}), small);
    y += 36;
    const Grid tools{{kLeft, y, kButtonWidth, kButtonHeight}, kColumn, 0, 4};
    Button& nextPattern = UiFactory::makeButton(box, "test_nextPattern", tools.cell(0),
                                                gameText("dev.next_pattern"), Theme::kBodyFont);
    Button& nextStart = UiFactory::makeButton(box, "test_nextStart", tools.cell(1),
                                              gameText("dev.next_start"), Theme::kBodyFont);
    Button& match = UiFactory::makeButton(box, "test_testMatche", tools.cell(2),
                                          gameText("dev.match"), Theme::kBodyFont);
    Button& replace = UiFactory::makeButton(box, "test_testReplace", tools.cell(3),
                                            gameText("dev.replace"), Theme::kBodyFont);
    auto patternIndex = std::make_shared<std::size_t>(0);
    nextPattern.onClick.add([&script, &patternLabel, patternIndex] {
        *patternIndex = (*patternIndex + 1) % kPatterns.size();
        script.pattern = pattern(*patternIndex);
        patternLabel.setText(gameText("dev.pattern_caption", {{"pattern", script.pattern}}));
    });
    auto startIndex = std::make_shared<std::size_t>(0);
    nextStart.onClick.add([&script, &startLabel, startIndex] {
        *startIndex = (*startIndex + 1) % kStarts.size();
        script.searchFrom = kStarts[*startIndex];
        startLabel.setText(
            gameText("dev.start_caption", {{"start", std::to_string(script.searchFrom)}}));
    });
    match.onClick.add([&script] { script.tryMatch(); });
    replace.onClick.add([&script] { script.testReplace(); });
    y += kRowStep + 4;
    TextStyle logStyle = UiFactory::style(Theme::kSmallFont, Theme::kDimText);
    logStyle.verticalAlign = VerticalAlign::Top;
    script.logLabel =
        &UiFactory::makeLabel(box, "test_log", {kLeft, y, 860, kBox.h - y - 60}, "", logStyle);

    Button& close = UiFactory::makeButton(
        box, "test_close", {(kBox.w - 180) / 2, kBox.h - 52, 180, 42}, gameText("ui.close"));
    close.onClick.add([&script] { script.togglePanel(); });
    return script;
}
