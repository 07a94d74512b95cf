/*
 * Drives the event engine from the choice of an event row to the text, choices, payments and dice
 * it leaves behind. Landing on a square or pressing a choice looks up a row by its key, runs the
 * row's handler, turns {按钮…} tokens into buttons and fills the other placeholders; an offer holds
 * the dice until it is answered. Some tests play that whole path, others set the story text and
 * call showChoices or grantRewards alone. Random picks are drawn many times from a seeded fixture
 * and their spread is compared with the expected chances.
 */
#include "events/EventEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <functional>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "events/EventFixture.h"
#include "support/FixedBoost.h"
#include "tables/GameTables.h"

namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Works by pointer distance, so the row must lie in the table's own array, as the rows from
// pickEventRow do; null has no index.
std::size_t rowIndex(const EventRow* row) {
    return static_cast<std::size_t>(row - GameTables::instance().events.rows.data());
}

// Pearson's statistic of observed counts against expected probabilities.
double chiSquared(const std::vector<int>& counts, const std::vector<double>& chances) {
    int total = 0;
    for (int count : counts) {
        total += count;
    }
    double sum = 0;
    // `chances` must be as long as `counts` and hold no zero, because each expected count is used
    // as a divisor.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double expected = chances[i] * total;
        // With 20000 draws and a chance of 0.15, 3000 are expected; a count of 3090 then adds 90 *
        // 90 / 3000 = 2.7.
        sum += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    return sum;
}

}  // namespace

// Row choice.

struct KeyRow {
    // Becomes part of the test's name, where GoogleTest takes ASCII letters, digits and
    // underscores, so the Chinese key cannot serve; it must also be unique in the list.
    const char* name;
    // Either the name of a place or the caption of a choice; both are looked up the same way.
    const char* key;
    // Counts from 0, one less than the number setForcedEventRow takes for the same row.
    std::size_t row;
};

class EventEngineRowChoice : public TestWithParam<KeyRow> {};

TEST_P(EventEngineRowChoice, EveryKeyOutsideTheMonsterAreasLeadsToOneRow) {
    EventFixture game;
    // One draw could hit the right row by luck. A key with two equally likely rows would pass
    // forty draws with a chance of 1 in 2^40.
    for (int draw = 0; draw < 40; ++draw) {
        const auto* row = game.control->pickEventRow(GetParam().key);
        // Stops the test here, since rowIndex cannot work on null.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(rowIndex(row), GetParam().row) << GetParam().key;
    }
}

// 购买坐骑 and 购买 share row 6, so a row can have more than one key. Rows 0 to 2 are left out because
// they are the monster classes, which are picked by chance.
INSTANTIATE_TEST_SUITE_P(
    SquaresAndChoices, EventEngineRowChoice,
    Values(KeyRow{"DemonCastle", "魔王城堡", 3}, KeyRow{"ChallengeTheDemonKing", "挑战魔王", 4},
           KeyRow{"PostStation", "驿站", 5}, KeyRow{"BuyAMount", "购买坐骑", 6},
           KeyRow{"Buy", "购买", 6}, KeyRow{"Mercenary", "雇佣兵同伴", 7},
           KeyRow{"Recruit", "招募", 8}, KeyRow{"Town", "基地", 9}, KeyRow{"Invest", "投资", 10},
           KeyRow{"Forge", "煅造屋", 11}, KeyRow{"Cast", "铸造", 12}, KeyRow{"Street", "大街", 13},
           KeyRow{"Bar", "酒吧", 14}, KeyRow{"Guild", "公会", 15}, KeyRow{"Port", "港口", 16},
           KeyRow{"Fishing", "钓鱼", 17}, KeyRow{"Training", "修行", 18},
           KeyRow{"LearnASkill", "学技能", 19}, KeyRow{"Teleport", "传送门", 20},
           KeyRow{"HurryThere", "速去", 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventEngineRowChoiceMonsters, EveryMonsterAreaMeetsAllThreeClasses) {
    EventFixture game;
    for (const char* area : {"副本", "平原", "草原", "海边", "树林"}) {
        std::array<int, 3> seen{};
        // Even a class with a chance of 5 percent, the lowest in the weights tested below, is
        // missed by 400 draws about once in a billion runs.
        for (int draw = 0; draw < 400; ++draw) {
            const std::size_t row = rowIndex(game.control->pickEventRow(area));
            // Guards the array access below as well: `seen` has room for rows 0 to 2.
            ASSERT_LT(row, 3u) << area;
            ++seen[row];
        }
        for (int count : seen) {
            EXPECT_GT(count, 0) << area;
        }
    }
}

// The chances of rows 0 and 1 at one hero level. Row 2 gets what is left, at level 1 that is 1 -
// 0.80 - 0.15 = 0.05.
struct LevelWeights {
    int level;
    double small;
    double elite;
};

class EventEngineMonsterWeights : public TestWithParam<LevelWeights> {};

TEST_P(EventEngineMonsterWeights, TheClassFollowsTheHeroLevel) {
    // The fixed seed makes each run draw the same rows; with a fresh seed a correct engine would
    // still fail about once in a thousand runs.
    EventFixture game(77);
    game.record->setLevel(GetParam().level);
    std::vector<int> counts(3, 0);
    for (int draw = 0; draw < 20000; ++draw) {
        ++counts[rowIndex(game.control->pickEventRow("平原"))];
    }
    const double boss = 1.0 - GetParam().small - GetParam().elite;
    // 13.8 is the 0.1 % tail of chi-squared with two degrees of freedom.
    EXPECT_LT(chiSquared(counts, {GetParam().small, GetParam().elite, boss}), 13.8)
        << counts[0] << " " << counts[1] << " " << counts[2];
}

// The pairs 10/11, 20/21 and 30/31 sit on both sides of the levels where the chances change, so a
// limit moved by one level is noticed.
INSTANTIATE_TEST_SUITE_P(Levels, EventEngineMonsterWeights,
                         Values(LevelWeights{1, 0.80, 0.15}, LevelWeights{10, 0.80, 0.15},
                                LevelWeights{11, 0.60, 0.30}, LevelWeights{20, 0.60, 0.30},
                                LevelWeights{21, 0.50, 0.35}, LevelWeights{30, 0.50, 0.35},
                                LevelWeights{31, 0.45, 0.40}, LevelWeights{90, 0.45, 0.40}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(EventEngineRowChoiceForced, TestEventForcesOneRowForEveryKey) {
    EventFixture game;
    // This setting counts from 1, so 3 means index 2. It also overrides 复活卡, a key that finds no
    // row by itself.
    game.control->setForcedEventRow(3);
    for (const char* key : {"驿站", "基地", "铸造", "平原", "复活卡"}) {
        EXPECT_EQ(rowIndex(game.control->pickEventRow(key)), 2u) << key;
    }
    // A setting past the table forces nothing.
    game.control->setForcedEventRow(23);
    // The 23 has replaced the earlier 3, so 驿站 finds its own row 5 again.
    EXPECT_EQ(rowIndex(game.control->pickEventRow("驿站")), 5u);
}

TEST(EventEngineRowChoiceMissing, KeysWithoutARowFindNone) {
    EventFixture game;
    // 城堡魔王 is 魔王城堡 with its halves swapped: having the same characters is not enough to match.
    for (const char* key : {"复活卡", "看广告", "免费", "进去", "", "城堡魔王"}) {
        EXPECT_EQ(game.control->pickEventRow(key), nullptr) << key;
    }
}

// Dispatch.

TEST(EventEngineDispatch, AnOfferKeepsTheEventOpenWithItsChoices) {
    EventFixture game;
    // The mount's price follows the year: 3000 in year 3, 2000 in year 2.
    game.record->setYear(3);
    game.landOn(4);  // 驿站
    EXPECT_EQ(game.text(), "少侠，这里你可以购坐骑。\n\n需要金币3000\n");
    EXPECT_EQ(game.choices(), (std::vector<std::string>{"购买坐骑", "取消"}));
    EXPECT_FALSE(game.diceInteractable());
    EXPECT_EQ(game.control->currentSquare(), &game.square(4));
    EXPECT_EQ(game.store().getString("PROESS_TEXT"), game.text());
}

TEST(EventEngineDispatch, AnEventWithoutChoicesEndsAtOnce) {
    EventFixture game;
    // Starts the event of this key with square 1 as its place, without a landing there.
    game.startEvent(1, "公会");
    EXPECT_EQ(game.text(), "你在公会接到了新任务！\n\n\n");
    EXPECT_TRUE(game.choices().empty());
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineDispatch, TheHandlersTextDecidesTheChoices) {
    EventFixture game;
    // Handlers are registered under the name their row asks for. This one puts a text without
    // {按钮…} tokens in place of the offer, and as the choices are read after the handler has run,
    // none appear and the event ends.
    game.control->addHandler("eventBuyHorse", [&game] {
        game.control->setStoryText(game.control->data()->alternativeText +
                                   "{黄1}马厩关门了{色}{换行}");
    });
    game.landOn(4);
    EXPECT_EQ(game.text(), HeroRecord::yellow_1 + "马厩关门了</color>\n");
    EXPECT_TRUE(game.choices().empty());
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineDispatch, AMissingHandlerIsLoggedAndGrantsNothing) {
    EventFixture game;
    // Has to be on before the landing, which is what writes the log line.
    game.captureLog();
    game.record->setMoney(100);
    game.landOn(2);  // 平原: the battle rows have no handler yet
    ASSERT_EQ(game.logLines.size(), 1u);
    EXPECT_NE(game.logLines[0].find("eventBattle"), std::string::npos);
    // rfind with position 0 finds a match at the start or nowhere, so this checks how the text
    // begins and leaves the rest open.
    EXPECT_EQ(game.text().rfind("你来到了" + HeroRecord::green_1 + "平原</color>\n", 0), 0u)
        << game.text();
    EXPECT_EQ(game.record->money(), 100);
    // 5 is the fame the hero starts with, so nothing was added.
    EXPECT_EQ(game.record->fame(), 5);
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineDispatch, TheCastleOffersTheChallengeBesideItsCancel) {
    EventFixture game;
    game.captureLog();
    game.landOn(19);  // 魔王城堡
    EXPECT_EQ(game.choices(), (std::vector<std::string>{"挑战魔王", "取消"}));
    // A token that became a button is cut out of the text.
    EXPECT_EQ(game.text().find("{按钮挑战魔王}"), std::string::npos);
    EXPECT_FALSE(game.diceInteractable());
}

TEST(EventEngineDispatch, AKeyWithoutARowEndsTheEventAndLogs) {
    EventFixture game;
    game.captureLog();
    // Taken before the event starts, to show that a key without a row leaves the old story
    // standing.
    const std::string before = game.text();
    game.startEvent(1, "复活卡");
    EXPECT_EQ(game.logLines.size(), 1u);
    EXPECT_EQ(game.text(), before);
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineDispatch, TheWalksEndStartsTheSquaresEvent) {
    EventFixture game;
    ASSERT_EQ(game.control->currentSquare(), &game.square(1));
    game.dice->forceNextRoll(3);  // from square 1 to square 4, the post station
    ASSERT_TRUE(game.dice->pressButton());
    // Nothing but frames pass after the press, so it is the end of the walk that starts the event;
    // 400 are enough for three squares.
    game.harness.frames(400);
    EXPECT_EQ(game.control->currentSquare(), &game.square(4));
    EXPECT_EQ(game.choices(), (std::vector<std::string>{"购买坐骑", "取消"}));
}

// The stored story text.

TEST(EventEngineStory, ANewGameShowsTheOpeningStory) {
    EventFixture game;
    EXPECT_EQ(game.text(), EventEngine::openingStory());
}

TEST(EventEngineStory, TheLastTextComesBackAfterARestartWithoutItsChoices) {
    // The process id keeps test processes that run at the same time out of each other's save file.
    const auto dir =
        std::filesystem::temp_directory_path() / ("herodice-events-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left; an old save would change
    // the first game.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string shown;
    {
        // The braces end this game, and with it its store, before the second game opens the same
        // file.
        EventFixture game(1, Store::open(dir / "save.db"));
        game.landOn(4);
        shown = game.text();
        game.harness.frame();
    }
    {
        // A new engine on the old file: the text can only have come from the store.
        EventFixture game(1, Store::open(dir / "save.db"));
        EXPECT_EQ(game.text(), shown);
        EXPECT_TRUE(game.choices().empty());
    }
    std::filesystem::remove_all(dir);
}

// The placeholder pass.

// An event's text passes through its handler, the choices and the placeholders; the label
// measures it and the store keeps it only once it has settled.
TEST(EventEngineStory, TheStoryIsMeasuredOnceAnEventSettles) {
    EventFixture f;
    // Takes the difference of a running counter, so the measurements made while the fixture was
    // built do not count.
    const auto measuredDuring = [&f](const std::function<void()>& step) {
        const std::size_t before = f.harness.measurer().calls;
        step();
        return f.harness.measurer().calls - before;
    };
    EXPECT_EQ(measuredDuring([&] { f.landOn(12); }), 1u);
    EXPECT_EQ(f.choices(),
              (std::vector<std::string>{"煅造屋", "酒吧", "大街", "公会", "投资", "取消"}));
    EXPECT_EQ(f.store().getString("PROESS_TEXT"), f.text());
    EXPECT_EQ(f.text().find('{'), std::string::npos) << f.text();

    // The press starts a second event from within the first one's choice, and that too may measure
    // just once.
    EXPECT_EQ(measuredDuring([&] { f.choice("酒吧")->press(); }), 1u);
    EXPECT_EQ(f.store().getString("PROESS_TEXT"), f.text());
    EXPECT_EQ(f.text().find('{'), std::string::npos) << f.text();
}

TEST(EventEnginePlaceholders, TheSquaresNumbersColoursAndLineBreaksAreFilled) {
    EventFixture game;
    // Gives the placeholders an event and a place to draw on: {事件} becomes 学技能 and {地方名} the name
    // of square 1.
    game.startEvent(1, "修行");
    Square& town = game.square(1);
    // The population follows from the level as (level + 1) * 1000: level 3 has 4000, and the next
    // level, 4, has 5000. The supporters are a number of their own.
    town.setLevel(3);
    town.setSupportPeople(150);
    // {色} closes a colour that a token such as {绿1} has opened. {怪物种} is not filled by this pass
    // and has to come through unchanged.
    game.control->setStoryText(
        "{绿1}LV{城镇等级}{色}{换行}{地方名}|{城镇人口}|{城镇下一等级}|{城镇下一人口}|"
        "{城镇支持人口}|{事件}{事件}|{红3}{蓝2}{黄1}|{怪物种}");
    game.control->grantRewards();
    EXPECT_EQ(game.text(), HeroRecord::green_1 + "LV3</color>\n基地|4000|4|5000|150|学技能学技能|" +
                               HeroRecord::red_3 + HeroRecord::blue_2 + HeroRecord::yellow_1 +
                               "|{怪物种}");
}

TEST(EventEnginePlaceholders, AHandlersTextIsFilledByTheStepsAfterIt) {
    EventFixture game;
    game.record->setYear(2);
    game.record->setMoney(5000);
    // The handler leaves its placeholders unfilled; the steps after it fill them, and there {需要金钱}
    // both names the amount and takes it: 5000 - 2000 = 3000 in year 2.
    game.control->addHandler(
        "event20AND80", [&game] { game.control->setStoryText("{黄1}{事件}{色}丢了{需要金钱}"); });
    game.startEvent(1, "大街");
    EXPECT_EQ(game.text(), HeroRecord::yellow_1 + "默认</color>丢了2000");
    EXPECT_EQ(game.record->money(), 3000);
}

TEST(EventEnginePlaceholders, TheMoneyPlaceholderIsAPriceOnceAnOfferFilledIt) {
    EventFixture game;
    game.record->setYear(2);
    game.record->setMoney(1500);
    // Landing fills in the price without charging it, so the purse stays at 1500 while the offer
    // is open.
    game.landOn(4);
    EXPECT_NE(game.text().find("需要金币2000"), std::string::npos);
    EXPECT_EQ(game.record->money(), 1500);

    // Still the same event, so the price set by the offer is used again, but this time the
    // placeholder collects it.
    game.control->setStoryText("身上的金币少了-{需要金钱}");
    game.control->grantRewards();
    EXPECT_EQ(game.text(), "身上的金币少了-2000");
    // 1500 do not cover 2000: the purse stops at 0 instead of going negative, while the text names
    // the full price.
    EXPECT_EQ(game.record->money(), 0);
}

TEST(EventEnginePlaceholders, FameIsGrantedOnceHoweverOftenItIsNamed) {
    EventFixture game;
    game.control->setStoryText("声望+{得到名声}，再说一遍：{得到名声}");
    // Both places show the same amount, but it is added once: 5 + 1 = 6, not 7.
    game.control->grantRewards();
    EXPECT_EQ(game.text(), "声望+1，再说一遍：1");
    EXPECT_EQ(game.record->fame(), 6);
}

TEST(EventEnginePlaceholders, TheFameBoostDoublesFameByItsChance) {
    EventFixture game(5);
    FixedBoost half(50, 1);
    // Linked by address, so the boost has to stay alive for as long as rewards are granted.
    game.control->linkBoosts({.fame = &half});
    int doubled = 0;
    constexpr int kPasses = 2000;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Read anew in each pass, because the fame keeps growing over the loop.
        const std::int32_t before = game.record->fame();
        game.control->setStoryText("{得到名声}");
        game.control->grantRewards();
        // A doubled amount is wrapped in a colour tag, so the text alone tells which case was
        // drawn; the fame added must then agree with it.
        const bool two = game.text() == "<color=#03cc95>2</color>";
        EXPECT_TRUE(two || game.text() == "1") << game.text();
        EXPECT_EQ(game.record->fame() - before, two ? 2 : 1);
        doubled += two ? 1 : 0;
    }
    // Four standard deviations of a fair coin over 2000 passes is about 89.
    EXPECT_NEAR(doubled, kPasses / 2, 90);
}

TEST(EventEnginePlaceholders, AnEmptyTextNamesTheRowsKind) {
    EventFixture game;
    game.captureLog();
    // The empty text also drops the castle's two choices, so the event ends where it would
    // otherwise wait; the text shown is the row's kind with a fixed notice.
    game.control->addHandler("eventBigBoss", [&game] { game.control->setStoryText(""); });
    game.landOn(19);
    EXPECT_EQ(game.text(), "魔王 事件完善中");
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEnginePlaceholders, RandomNamesAreDrawnAfreshAndEvenly) {
    EventFixture game(9);
    const std::vector<std::string> rescuers = {"牧师", "战士", "法师", "刺客",
                                               "骑士", "剑士", "游侠", "猎人"};
    const std::vector<std::string> skills = {"顺势斩",   "雷霆一击", "暴风雪", "破邪斩", "毁灭一击",
                                             "破灭之光", "逆风击",   "雷电术", "爆炎术"};
    // Maps, so that a name outside the two lists gets an entry of its own and makes the size
    // checks below fail.
    std::map<std::string, int> rescued;
    std::map<std::string, int> taught;
    for (int pass = 0; pass < 3600; ++pass) {
        // The rescuer is named twice, to show that one pass uses a single draw for both places
        // while the next pass draws again.
        game.control->setStoryText("{随机救星}|{随机技能}|{随机救星}");
        game.control->grantRewards();
        const std::string text = game.text();
        const std::size_t bar = text.find('|');
        const std::size_t last = text.rfind('|');
        const std::string rescuer = text.substr(0, bar);
        ++rescued[rescuer];
        // Cuts out what lies between the bars, counted in bytes: in 战士|暴风雪|战士 they are at 6 and
        // 16, which leaves 16 - 6 - 1 = 9 bytes, three characters.
        ++taught[text.substr(bar + 1, last - bar - 1)];
        EXPECT_EQ(text.substr(last + 1), rescuer);
    }
    std::vector<int> rescuerCounts;
    for (const std::string& name : rescuers) {
        // A name that was never drawn is read as 0 and adds its whole expected count, 3600 / 8 =
        // 450, to the statistic, far above the limit.
        rescuerCounts.push_back(rescued[name]);
    }
    std::vector<int> skillCounts;
    for (const std::string& name : skills) {
        skillCounts.push_back(taught[name]);
    }
    EXPECT_EQ(rescued.size(), rescuers.size());
    EXPECT_EQ(taught.size(), skills.size());
    // The 0.1 % tails of chi-squared with 7 and 8 degrees of freedom.
    EXPECT_LT(chiSquared(rescuerCounts, std::vector<double>(8, 1.0 / 8)), 24.3);
    EXPECT_LT(chiSquared(skillCounts, std::vector<double>(9, 1.0 / 9)), 26.1);
}

// Choice buttons.

TEST(EventEngineButtons, TheTownsChoicesComeInTokenOrder) {
    EventFixture game;
    game.landOn(1);
    EXPECT_EQ(game.choices(),
              (std::vector<std::string>{"煅造屋", "酒吧", "大街", "公会", "投资", "取消"}));
    // The buttons' object names count from 1 in the order of the choices, so the first choice is
    // always "eventbut1".
    for (std::size_t i = 0; i < game.control->choiceButtons().size(); ++i) {
        EXPECT_EQ(game.control->choiceButtons()[i]->object().name(),
                  "eventbut" + std::to_string(i + 1));
    }
    EXPECT_EQ(game.text(),
              HeroRecord::green_1 + "等级：1   0支持/2000人口</color>\n少侠，我来到了城镇\n\n");
}

// A town level and whether 投资 is among its choices there.
struct InvestCase {
    int level;
    bool offered;
};

class EventEngineInvestRule : public TestWithParam<InvestCase> {};

TEST_P(EventEngineInvestRule, InvestmentIsOfferedBelowLevelTen) {
    EventFixture game;
    // Set before the landing, since the landing is what builds the choices.
    game.square(12).setLevel(GetParam().level);
    game.landOn(12);
    const std::vector<std::string> shown = game.choices();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "投资") != shown.end(), GetParam().offered);
    // The other five choices do not depend on the level.
    EXPECT_EQ(shown.size(), GetParam().offered ? 6u : 5u);
    // From level 10 the token gets no button, yet it must not be left behind in the text either.
    EXPECT_EQ(game.text().find("{按钮"), std::string::npos);
}

// 9 and 10 are the two sides of the limit.
INSTANTIATE_TEST_SUITE_P(Levels, EventEngineInvestRule,
                         Values(InvestCase{1, true}, InvestCase{9, true}, InvestCase{10, false},
                                InvestCase{14, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(EventEngineButtons, TokensBeyondTheButtonsStayInTheText) {
    EventFixture game;
    // Seven tokens for six buttons. They are taken in a fixed order and not as they stand in the
    // text, which lists them the other way round here; 取消 is last in that order and so is the one
    // left over.
    game.control->setStoryText(
        "{按钮取消}{按钮大街}{按钮酒吧}{按钮铸造}{按钮煅造屋}{按钮招募}{按钮购买坐骑}");
    EXPECT_TRUE(game.control->showChoices());
    EXPECT_EQ(game.choices(),
              (std::vector<std::string>{"购买坐骑", "招募", "煅造屋", "铸造", "酒吧", "大街"}));
    EXPECT_EQ(game.text(), "{按钮取消}");
}

TEST(EventEngineButtons, APendingDefeatKeepsTheEventOpen) {
    EventFixture game;
    // The return value tells whether the event stays open. The marker of a defeat is enough for
    // that, even with no button to show; the plain text after it has neither.
    game.control->setStoryText("被打败了{处理死亡}");
    EXPECT_TRUE(game.control->showChoices());
    game.control->setStoryText("平安无事");
    EXPECT_FALSE(game.control->showChoices());
    EXPECT_TRUE(game.choices().empty());
}

TEST(EventEngineButtons, TheMountIsPaidAtTheShownPrice) {
    EventFixture game;
    game.record->setYear(3);
    game.record->setMoney(5000);
    game.landOn(4);
    game.choice("购买坐骑")->press();
    // 5000 - 3000, the price the offer showed for year 3.
    EXPECT_EQ(game.record->money(), 2000);
    EXPECT_EQ(game.text().rfind("购买成功\n获得新坐骑", 0), 0u) << game.text();
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineButtons, TooLittleMoneyIsRefusedAndEndsTheEvent) {
    EventFixture game;
    game.record->setYear(3);
    // Would do in year 2, but is 1000 short of the price in year 3.
    game.record->setMoney(2000);
    game.landOn(4);
    game.choice("购买坐骑")->press();
    EXPECT_EQ(game.text(), "所需材料或金钱不够");
    EXPECT_EQ(game.record->money(), 2000);
    EXPECT_TRUE(game.choices().empty());
    EXPECT_TRUE(game.diceInteractable());
}

// What the hero owns and whether it covers all three prices of year 2: 2000 money, 200 common and
// 20 rare materials.
struct ForgePurse {
    int money;
    int common;
    int rare;
    bool paid;
};

class EventEngineForgePrices : public TestWithParam<ForgePurse> {};

TEST_P(EventEngineForgePrices, TheForgeAsksMoneyAndBothMaterials) {
    EventFixture game;
    // Set before the event starts, because the prices are written into the offer at that point.
    game.record->setYear(2);
    game.record->setMoney(GetParam().money);
    game.record->setCommonMaterials(GetParam().common);
    game.record->setRareMaterials(GetParam().rare);
    game.startEvent(1, "煅造屋");
    // The space after 200 belongs to the game's text and has to stay in the expected string.
    EXPECT_NE(game.text().find("需要金钱2000\n需要普通材料200 \n需要珍稀材料20"), std::string::npos)
        << game.text();
    game.choice("铸造")->press();
    // All or nothing: either the three prices are taken together, or one shortage leaves the whole
    // purse as it was.
    if (GetParam().paid) {
        EXPECT_EQ(game.record->money(), GetParam().money - 2000);
        EXPECT_EQ(game.record->commonMaterials(), GetParam().common - 200);
        EXPECT_EQ(game.record->rareMaterials(), GetParam().rare - 20);
        EXPECT_EQ(game.text().rfind("铸造", 0), 0u) << game.text();
    } else {
        EXPECT_EQ(game.text(), "所需材料或金钱不够");
        EXPECT_EQ(game.record->money(), GetParam().money);
        EXPECT_EQ(game.record->commonMaterials(), GetParam().common);
        EXPECT_EQ(game.record->rareMaterials(), GetParam().rare);
    }
    EXPECT_TRUE(game.diceInteractable());
}

// The first purse holds the exact prices, which is enough. The last three fall short by one in a
// single price each, so a missing check on any of them shows.
INSTANTIATE_TEST_SUITE_P(Purses, EventEngineForgePrices,
                         Values(ForgePurse{2000, 200, 20, true}, ForgePurse{9000, 900, 90, true},
                                ForgePurse{2000, 200, 19, false}, ForgePurse{2000, 199, 20, false},
                                ForgePurse{1999, 200, 20, false}),
                         [](const auto& info) {
                             return "Money" + std::to_string(info.param.money) + "Common" +
                                    std::to_string(info.param.common) + "Rare" +
                                    std::to_string(info.param.rare);
                         });

TEST(EventEngineButtons, InvestingAtLevelOneRaisesTheTown) {
    EventFixture game;
    // Exactly the price of the step from level 1 to level 2, so the purse must end at 0.
    game.record->setMoney(200000);
    game.landOn(1);
    // Only opens a second offer with the price and the gain; the payment comes with 开发.
    game.choice("投资")->press();
    EXPECT_NE(game.text().find("需要金钱200000"), std::string::npos) << game.text();
    EXPECT_NE(game.text().find("LV1，2000人口 -> LV2，3000人口"), std::string::npos);
    EXPECT_EQ(game.choices(), (std::vector<std::string>{"开发", "取消"}));
    game.choice("开发")->press();
    EXPECT_EQ(game.square(1).level(), 2);
    EXPECT_EQ(game.square(1).people(), 3000);
    EXPECT_EQ(game.record->money(), 0);
    EXPECT_EQ(game.text(),
              "得到你的投资开发，城镇升级为" + HeroRecord::green_1 + "LV2，3000人口</color>");
    EXPECT_TRUE(game.choices().empty());
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineButtons, InvestingWithoutTheMoneyLeavesTheTown) {
    EventFixture game;
    // One short of the price. The offer is still shown, and the refusal comes when 开发 is pressed.
    game.record->setMoney(199999);
    game.landOn(1);
    game.choice("投资")->press();
    game.choice("开发")->press();
    EXPECT_EQ(game.text(), "所需材料或金钱不够");
    EXPECT_EQ(game.square(1).level(), 1);
    EXPECT_EQ(game.record->money(), 199999);
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineButtons, CancelKeepsTheTextAndGivesTheDiceBack) {
    EventFixture game;
    game.landOn(1);
    // The text as it stands after the landing, tokens already removed; cancelling must not rewrite
    // it.
    const std::string shown = game.text();
    game.choice("取消")->press();
    EXPECT_EQ(game.text(), shown);
    EXPECT_TRUE(game.choices().empty());
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineButtons, TheTownsPlacesAreFree) {
    EventFixture game;
    game.landOn(1);
    game.choice("公会")->press();
    EXPECT_EQ(game.text(), "你在公会接到了新任务！\n\n\n");
    EXPECT_EQ(game.record->money(), 0);
}

TEST(EventEngineButtons, AChoiceWithoutARowEndsTheEvent) {
    EventFixture game;
    game.captureLog();
    // 看广告 can become a button although no row answers to it, so the lookup fails only when it is
    // pressed, and the dice must still come back.
    game.control->setStoryText("{按钮看广告}");
    game.control->showChoices();
    game.choice("看广告")->press();
    EXPECT_EQ(game.logLines.size(), 1u);
    EXPECT_TRUE(game.choices().empty());
    EXPECT_TRUE(game.diceInteractable());
}

// Keys.

TEST(EventEngineKeys, DigitsPressTheShownChoicesInOrder) {
    EventFixture game;
    game.landOn(1);
    // Six choices are shown, so the seventh digit has no button and changes nothing.
    game.control->handleKey(Key::Digit7);
    EXPECT_EQ(game.choices().size(), 6u);
    game.control->handleKey(Key::Digit4);  // 公会
    EXPECT_EQ(game.text(), "你在公会接到了新任务！\n\n\n");
    EXPECT_TRUE(game.diceInteractable());
}

TEST(EventEngineKeys, EscapeCancelsOnlyWhenCancelIsShown) {
    EventFixture game;
    game.landOn(4);
    game.control->handleKey(Key::Escape);
    EXPECT_TRUE(game.choices().empty());
    EXPECT_TRUE(game.diceInteractable());

    // A second offer in the same game, this time without 取消: Escape has nothing to press and the
    // choice keeps waiting.
    game.control->setStoryText("{按钮公会}");
    game.control->showChoices();
    game.control->handleKey(Key::Escape);
    EXPECT_EQ(game.choices(), (std::vector<std::string>{"公会"}));
}

TEST(EventEngineKeys, SpaceAndEnterRollOnlyWhileTheDiceIsGiven) {
    for (const Key key : {Key::Space, Key::Enter}) {
        // A new game for each key, because the roll at the end leaves the dice taken.
        EventFixture game;
        // While the dice is held the key must not cost energy; once it is released, the same key
        // rolls and takes 1, from 100 to 99.
        game.dice->hold();
        game.control->handleKey(key);
        EXPECT_EQ(game.record->energy(), 100);
        game.dice->release();
        game.control->handleKey(key);
        EXPECT_EQ(game.record->energy(), 99);
        EXPECT_FALSE(game.diceInteractable());
    }
}
