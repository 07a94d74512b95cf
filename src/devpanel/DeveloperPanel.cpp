#include "devpanel/DeveloperPanel.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devpanel/DeveloperActions.h"
#include "engine/scene/Modal.h"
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
    const char* caption;
    std::function<void(DeveloperActions&)> run;
};

// The text and patterns to try: groups, a pattern that matches nothing, one that matches
// the empty text, and one that does not compile.
constexpr const char* kTestText = "第12天，勇者击败了3只史莱姆，获得金币150。";
constexpr std::array<const char*, 5> kPatterns = {"(\\d+)天.*?(\\d+)只", "金币(\\d+)", "魔王", "x*",
                                                  "(\\d+"};
constexpr std::array<int, 3> kStarts = {0, 5, 20};

}  // namespace

DeveloperActions& DeveloperPanel::build(Object& panels, const Links& links) {
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(panels, "test_panel", kBox, "开发者测试面板");
    Object& box = modal.box;
    DeveloperActions& script = modal.panel.addComponent<DeveloperActions>();
    script.heroRecord = &links.record;
    script.eventEngine = &links.control;
    script.monsterCards = &links.cards;
    script.rewardedVideo = &links.ads;
    script.death = links.death;
    script.deviceClock = &links.deviceClock;
    script.pattern = kPatterns[0];
    script.searchFrom = kStarts[0];

    const std::vector<Action> actions = {
        {"test_addMoney_1000", "金币+1000", [](DeveloperActions& s) { s.addMoney(1000); }},
        {"test_addMoney_100000", "金币+100000", [](DeveloperActions& s) { s.addMoney(100000); }},
        {"test_setPlaytimes", "精力 满/空", [](DeveloperActions& s) { s.setEnergy(); }},
        {"test_getallCard", "卡片全部30张", [](DeveloperActions& s) { s.giveAllCards(); }},
        {"test_addTalent", "随机技能", [](DeveloperActions& s) { s.addSkill(); }},
        {"test_moveOfSteps_1", "前进1步", [](DeveloperActions& s) { s.moveOfSteps(1); }},
        {"test_moveOfSteps_6", "前进6步", [](DeveloperActions& s) { s.moveOfSteps(6); }},
        {"test_moveOfSteps_12", "前进12步", [](DeveloperActions& s) { s.moveOfSteps(12); }},
        {"test_speedup", "加速×5 / 还原", [](DeveloperActions& s) { s.speedup(); }},
        {"test_addMission", "添加任务", [](DeveloperActions& s) { s.addMission(); }},
        {"test_removeMission", "移除任务", [](DeveloperActions& s) { s.removeMission(); }},
        {"test_setMission_proess_num", "任务进度+1",
         [](DeveloperActions& s) { s.setMissionProgress(); }},
        {"test_setMissiontime", "任务剩5秒", [](DeveloperActions& s) { s.setMissionTime(); }},
        {"test_setWarStartime", "战场剩5秒", [](DeveloperActions& s) { s.setWarStartTime(); }},
        {"test_setWarWin", "战场血量100", [](DeveloperActions& s) { s.setWarWin(); }},
        {"test_setDieTime", "复活剩3秒", [](DeveloperActions& s) { s.setDieTime(); }},
        {"test_seeADS", "播放广告", [](DeveloperActions& s) { s.showVideo(); }},
        {"test_loadADS_G", "加载广告", [](DeveloperActions& s) { s.loadVideo(); }},
        {"test_adsReward", "直接领视频奖励", [](DeveloperActions& s) { s.payVideoReward(); }},
    };
    const Grid grid{{kLeft, 56, kButtonWidth, kButtonHeight}, kColumn, kRowStep, kColumns};
    float y = 56;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Rect cell = grid.cell(static_cast<int>(i));
        y = cell.y;
        Button& button =
            UiFactory::makeButton(box, actions[i].name, cell, actions[i].caption, Theme::kBodyFont);
        button.onClick.add([&script, run = actions[i].run] { run(script); });
    }
    y += kRowStep + 6;

    const TextStyle small = UiFactory::style(Theme::kBodyFont);
    UiFactory::makeLabel(box, "test_ads_caption", {kLeft, y, 120, 30}, "广告状态：", small);
    script.text =
        &UiFactory::makeLabel(box, "test_ads_state", {kLeft + 120, y, 200, 30}, "null", small);
    y += 36;
    UiFactory::makeLabel(box, "test_text_caption", {kLeft, y, 90, 30}, "测试文本：", small);
    script.testText =
        &UiFactory::makeLabel(box, "test_text", {kLeft + 90, y, 770, 30}, kTestText, small);
    y += 34;
    Label& patternLabel = UiFactory::makeLabel(box, "test_pattern", {kLeft, y, 420, 30},
                                               std::string("表达式：") + kPatterns[0], small);
    Label& startLabel =
        UiFactory::makeLabel(box, "test_startat", {kLeft + 430, y, 160, 30}, "起点：0", small);
    y += 36;
    const Grid tools{{kLeft, y, kButtonWidth, kButtonHeight}, kColumn, 0, 4};
    Button& nextPattern =
        UiFactory::makeButton(box, "test_nextPattern", tools.cell(0), "换表达式", Theme::kBodyFont);
    Button& nextStart =
        UiFactory::makeButton(box, "test_nextStart", tools.cell(1), "换起点", Theme::kBodyFont);
    Button& match =
        UiFactory::makeButton(box, "test_testMatche", tools.cell(2), "匹配", Theme::kBodyFont);
    Button& replace =
        UiFactory::makeButton(box, "test_testReplace", tools.cell(3), "替换", Theme::kBodyFont);
    auto patternIndex = std::make_shared<std::size_t>(0);
    nextPattern.onClick.add([&script, &patternLabel, patternIndex] {
        *patternIndex = (*patternIndex + 1) % kPatterns.size();
        script.pattern = kPatterns[*patternIndex];
        patternLabel.setText(std::string("表达式：") + script.pattern);
    });
    auto startIndex = std::make_shared<std::size_t>(0);
    nextStart.onClick.add([&script, &startLabel, startIndex] {
        *startIndex = (*startIndex + 1) % kStarts.size();
        script.searchFrom = kStarts[*startIndex];
        startLabel.setText("起点：" + std::to_string(script.searchFrom));
    });
    match.onClick.add([&script] { script.tryMatch(); });
    replace.onClick.add([&script] { script.testReplace(); });
    y += kRowStep + 4;
    TextStyle logStyle = UiFactory::style(Theme::kSmallFont, Theme::kDimText);
    logStyle.verticalAlign = VerticalAlign::Top;
    script.log_txt =
        &UiFactory::makeLabel(box, "test_log", {kLeft, y, 860, kBox.h - y - 60}, "", logStyle);

    Button& close = UiFactory::makeButton(
        box, "test_close", {(kBox.w - 180) / 2, kBox.h - 52, 180, 42}, Theme::kCloseCaption);
    close.onClick.add([&script] { script.togglePanel(); });
    return script;
}
