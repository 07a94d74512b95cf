/*
 * Fights battles through BattleFixture and checks their odds, strengths, rewards, card drops,
 * defeats, mission counts and the castle challenge. Tests set up the hero on the record, fix the
 * event row or the outcome on the control, and then either go through fight or landOn and read the
 * finished text, or call enterRow and eventBattle to see the text as the handler leaves it. A
 * forced outcome, 1 for a loss and 2 for a win, holds from fight to fight, so loops set it once.
 * Chances are measured over many seeded draws and compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "events/BattleFixture.h"
#include "support/FixedBoost.h"
#include "tables/GameTables.h"

namespace {

// Counted from 0, as fight and enterRow take them; setForcedEventRow counts from 1, hence the + 1
// wherever it is given one of these.
constexpr int kSmallRow = 0;
constexpr int kEliteRow = 1;
constexpr int kBossRow = 2;
constexpr int kCastleRow = 3;
constexpr int kChallengeRow = 4;

bool has(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// How far an observed share may stray: four standard deviations of n draws.
double tolerance(double p, int n) {
    // For p = 5/6 and 20000 draws this is about 0.0105, so a share from 0.823 to 0.844 passes.
    // With p at 0 or 1 nothing may stray.
    return 4.0 * std::sqrt(p * (1.0 - p) / n);
}

// Totals of the hero, not gains: read before and after a fight, they give what it changed.
struct Haul {
    std::int32_t common;
    std::int32_t rare;
    std::int32_t money;
};

Haul haulOf(const HeroRecord& hero) {
    return {hero.commonMaterials(), hero.rareMaterials(), hero.money()};
}

}  // namespace

// The battle draw.

TEST(BattleDraw, AutowinOneLosesAndTwoOrMoreWinWithoutDrawing) {
    BattleFixture game;
    game.control->setForcedEventRow(kSmallRow + 1);
    game.control->startEvent("平原");
    for (const auto& [forcedBattleOutcome, expected] :
         std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {5, true}}) {
        game.control->setForcedBattleOutcome(forcedBattleOutcome);
        // A copy made before the fifty calls: if heroWins draws nothing, both generators give the
        // same next value below. Reading that value moves game.rng on by one, which does no harm
        // because the next round copies it afresh.
        Rng untouched = game.rng;
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(game.battles->heroWins(), expected) << "autowin " << forcedBattleOutcome;
        }
        EXPECT_EQ(untouched.value(), game.rng.value())
            << "autowin " << forcedBattleOutcome << " drew";
    }
}

TEST(BattleDraw, HeroOfThirtyBeatsASmallMonsterOfSixFiveTimesInSix) {
    BattleFixture game(11);
    game.record->setLevel(2);
    game.record->setWeaponName("精良长剑");
    // The expected share rests on both strengths, so the test stops if either is off. Level 2
    // brings 2 × 5 + 2 × 2 = 14, which leaves 16 for the sword.
    ASSERT_EQ(game.battles->heroStrength(), 30);
    game.control->setForcedEventRow(kSmallRow + 1);
    game.control->startEvent("平原");
    ASSERT_EQ(game.record->year(), 1);
    ASSERT_EQ(game.record->month(), 1);
    ASSERT_EQ(game.battles->monsterStrength(), 6);
    constexpr int kDraws = 20000;
    int wins = 0;
    for (int i = 0; i < kDraws; ++i) {
        wins += game.battles->heroWins() ? 1 : 0;
    }
    // The hero wins with his strength over the sum of both, 30 / (30 + 6).
    const double p = 30.0 / 36.0;
    EXPECT_NEAR(static_cast<double>(wins) / kDraws, p, tolerance(p, kDraws));
}

TEST(BattleDraw, HeroStrengthIsWeaponArmourPartnerArtifactsAndSkillsButNeverTheMount) {
    BattleFixture game;
    game.record->setLevel(10);
    game.record->setFame(100);
    // Each step equips one more part; the strength after it, worked out by hand from the
    // tables: the weapon is its attack plus 5 a level, the armour its defence plus 2 a
    // level, artifacts add their share of the weapon, skills theirs of weapon and armour.
    struct Step {
        const char* what;
        std::function<void()> equip;
        // The strength with the earlier steps still in place, so the order of the list matters.
        std::int32_t strength;
    };
    // The shares drop their fraction: 20 % of 82 is 16.4 and adds 16, 10 % of 118 is 11.8 and adds
    // 11. The two skills of 5 % are summed first, as 5.9 cut twice would add 10. The partner's 100
    // is in neither base.
    const std::vector<Step> steps = {
        {"nothing: level 10 alone, 50 + 20", [] {}, 70},
        {"a 宽剑 of attack 32", [&] { game.record->setWeaponName("宽剑"); }, 82 + 20},
        {"a 胸甲 of defence 16", [&] { game.record->setShieldName("胸甲"); }, 82 + 36},
        {"a 初级盗贼 of strength 100", [&] { game.record->setPartnerName("初级盗贼"); },
         82 + 36 + 100},
        {"a 骏马, which never fights", [&] { game.record->setHorseName("骏马"); }, 218},
        {"two artifacts of 10 % each: 20 % of 82",
         [&] {
             // A failed ASSERT returns from this lambda, not from the test, so the strength of the
             // step is still compared afterwards.
             ASSERT_EQ(game.objects->addArtifact("魔戒"), "魔戒");
             ASSERT_EQ(game.objects->addArtifact("英雄号角"), "英雄号角");
         },
         218 + 16},
        {"two skills of 5 % each: 10 % of 82 + 36",
         [&] {
             ASSERT_EQ(game.talents->addSkill("防御"), "防御");
             ASSERT_EQ(game.talents->addSkill("暴击"), "暴击");
         },
         234 + 11},
    };
    for (const Step& step : steps) {
        step.equip();
        EXPECT_EQ(game.battles->heroStrength(), step.strength) << step.what;
    }
    // Shows that the horse really was set; without it the unchanged 218 would also fit a horse
    // that was refused.
    ASSERT_EQ(game.record->mountStrength(), 240) << "the mount has a strength of its own";
}

// The values fit year × 5, 10, 15 or 50 by class plus the month: in year 3, month 4 a small
// monster has 3 × 5 + 4 = 19 and both castle rows have 3 × 50 + 4 = 154.
TEST(BattleDraw, MonsterStrengthFollowsTheRowsKind) {
    struct Case {
        int row;
        std::int32_t strength;
    };
    // Year 3, month 4.
    const std::vector<Case> cases = {
        {kSmallRow, 19}, {kEliteRow, 34}, {kBossRow, 49}, {kCastleRow, 154}, {kChallengeRow, 154}};
    for (const Case& c : cases) {
        BattleFixture game;
        game.record->setYear(3);
        game.record->setMonth(4);
        // A win leaves the year as it is; a loss would take one off and lower the strength
        // compared below.
        game.control->setForcedBattleOutcome(2);
        game.control->setForcedEventRow(c.row + 1);
        game.control->startEvent("平原");
        EXPECT_EQ(game.battles->monsterStrength(), c.strength) << "row " << c.row;
    }
}

// The strength grows with the year, so at INT32_MAX it no longer fits; it has to stop at the
// largest value instead of wrapping to a negative one.
TEST(BattleDraw, InTheLastYearEveryMonsterIsAtItsStrongest) {
    for (const int row : {kSmallRow, kEliteRow, kBossRow, kCastleRow}) {
        BattleFixture game;
        game.record->setYear(INT32_MAX);
        game.control->setForcedBattleOutcome(2);
        game.control->setForcedEventRow(row + 1);
        game.control->startEvent("平原");
        EXPECT_EQ(game.battles->monsterStrength(), INT32_MAX) << "row " << row;
    }
}

// Winning.

TEST(BattleWin, ExperienceFallsInEachClassesRange) {
    struct Case {
        int row;
        std::set<std::int32_t> expected;
    };
    const std::vector<Case> cases = {
        {kSmallRow, {1, 2}}, {kEliteRow, {2, 3, 4, 5}}, {kBossRow, {5, 6, 7, 8, 9, 10}}};
    for (const Case& c : cases) {
        BattleFixture game(static_cast<std::uint64_t>(c.row) + 3);
        game.control->setForcedBattleOutcome(2);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 300; ++i) {
            // Needing 1000 keeps a gain of at most 10 from finishing the level, so the difference
            // is the experience won. The sets must be equal, so the 300 fights have to bring up
            // each value of the range as well as nothing outside it.
            game.record->setNeedEXP(1000);
            game.fight(c.row);
            seen.insert(1000 - game.record->needEXP());
        }
        EXPECT_EQ(seen, c.expected) << "row " << c.row;
    }
}

TEST(BattleWin, TheHaulGrowsWithTheYear) {
    struct Case {
        std::int32_t year;
        Haul haul;
    };
    for (const Case& c : std::vector<Case>{{1, {12, 2, 140}}, {5, {60, 12, 720}}}) {
        // The three classes share one haul and differ in which part of it the text shows.
        for (const int row : {kSmallRow, kEliteRow, kBossRow}) {
            BattleFixture game;
            game.control->setForcedBattleOutcome(2);
            game.record->setYear(c.year);
            const Haul before = haulOf(*game.record);
            game.fight(row);
            const Haul after = haulOf(*game.record);
            EXPECT_EQ(after.common - before.common, c.haul.common) << "year " << c.year;
            EXPECT_EQ(after.rare - before.rare, c.haul.rare) << "year " << c.year;
            EXPECT_EQ(after.money - before.money, c.haul.money) << "year " << c.year;
            EXPECT_EQ(game.record->year(), c.year);
            // Each class's text shows one part of the haul, in yellow.
            const std::string amount =
                row == kSmallRow ? "金钱+" + HeroRecord::yellow_1 + std::to_string(c.haul.money)
                : row == kEliteRow
                    ? "基础材料+" + HeroRecord::yellow_1 + std::to_string(c.haul.common)
                    : "珍稀材料+" + HeroRecord::yellow_1 + std::to_string(c.haul.rare);
            const std::string shown = amount + "</color>";
            EXPECT_TRUE(has(game.text(), shown)) << game.text();
            // A brace left over would be a placeholder that was not filled in.
            EXPECT_FALSE(has(game.text(), "{")) << game.text();
            EXPECT_TRUE(game.diceInteractable());
        }
    }
}

// Twelve materials a year overflowed past year 178,956,970 and the haul came out negative.
TEST(BattleWin, InTheLastYearTheHaulStopsAtTheLargestSums) {
    BattleFixture game;
    game.control->setForcedBattleOutcome(2);
    game.record->setYear(INT32_MAX);
    game.fight(kSmallRow);
    const Haul after = haulOf(*game.record);
    EXPECT_EQ(after.common, INT32_MAX);
    // Checked with a lower bound, which a sum wrapped to a negative value would fail.
    EXPECT_GT(after.rare, 400'000'000);
    EXPECT_EQ(after.money, INT32_MAX);
    EXPECT_TRUE(has(game.text(), "金钱+" + HeroRecord::yellow_1 + "2147483647</color>"))
        << game.text();
}

TEST(BattleWin, TheTextNamesTheSpeciesAndTheBossItsNickname) {
    BattleFixture game(4);
    game.control->setForcedBattleOutcome(2);
    game.fight(kBossRow);
    const std::string text = game.text();
    bool named = false;
    // The species is drawn, so whichever of the table appears will do; the bracket right after it
    // opens the nickname.
    for (const MonsterRow& monster : GameTables::instance().monsters.rows) {
        named = named || has(text, "BOSS" + monster.species + "(");
    }
    EXPECT_TRUE(named) << text;
    EXPECT_TRUE(has(text, "你成功的击杀了")) << text;
}

TEST(BattleWin, TheBossNicknameIsShownOnceWhereverTheBossIsNamed) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        BattleFixture game(seed);
        game.control->setForcedBattleOutcome(2);
        game.fight(kBossRow);
        const std::string text = game.text();
        const std::size_t open = text.find('(');
        // Without an opening bracket open is npos, the search from there finds nothing either, and
        // the ASSERT below catches both cases.
        const std::size_t close = text.find(')', open);
        ASSERT_NE(close, std::string::npos) << text;
        const std::string nickname = text.substr(open, close - open + 1);
        EXPECT_FALSE(has(text, nickname + nickname)) << text;
        // The encounter and the kill each name the boss once.
        std::size_t named = 0;
        for (std::size_t at = text.find(nickname); at != std::string::npos;
             at = text.find(nickname, at + 1)) {
            ++named;
        }
        EXPECT_EQ(named, 2U) << text;
    }
}

TEST(BattleWin, AHaulOnAFullPurseStopsAtTheLargestValue) {
    constexpr std::int32_t kTop = 2147483647;
    // Effect 100 at level 1: the bonus money, half the wins, is the whole haul again.
    const FixedBoost money(100.0f, 1);
    BattleFixture game(21);
    game.control->setForcedBattleOutcome(2);
    game.control->linkBoosts({.money = &money});
    for (int i = 0; i < 6; ++i) {
        // Leaves room for 47, 5 and 1, less than the 140, 12 and 2 that a fight brings in year 1,
        // so all three sums hit the limit in each round.
        game.record->setMoney(2147483600);
        game.record->setCommonMaterials(kTop - 5);
        game.record->setRareMaterials(kTop - 1);
        game.fight(kSmallRow);
        EXPECT_EQ(game.record->money(), kTop) << game.text();
        EXPECT_EQ(game.record->commonMaterials(), kTop);
        EXPECT_EQ(game.record->rareMaterials(), kTop);
        EXPECT_EQ(game.store().getInt("MONEY", 0), kTop);
    }
}

TEST(BattleWin, BoostsAtLevelZeroNeverDoubleOrAdd) {
    const FixedBoost idle(100.0f, 0);
    // The casts give both entries one type, without which the braced list could not be iterated.
    // No boost and a boost at level 0 have to behave alike, however large its effect.
    for (const AwakeningBoost* boost :
         {static_cast<const AwakeningBoost*>(nullptr), static_cast<const AwakeningBoost*>(&idle)}) {
        BattleFixture game(9);
        game.control->setForcedBattleOutcome(2);
        game.control->linkBoosts({.exp = boost, .money = boost});
        for (int i = 0; i < 200; ++i) {
            game.record->setNeedEXP(1000);
            const std::int32_t money = game.record->money();
            game.fight(kSmallRow);
            EXPECT_LE(1000 - game.record->needEXP(), 2);
            EXPECT_EQ(game.record->money() - money, 140);
            EXPECT_FALSE(has(game.text(), "#03cc95")) << game.text();
        }
    }
}

TEST(BattleWin, RaisedBoostsDoubleTheExperienceAndAddMoneyHalfTheTime) {
    BattleFixture game(21);
    game.control->setForcedBattleOutcome(2);
    // Effect 100 at level 1: the experience is always doubled (a draw of exactly 1 aside).
    const FixedBoost exp(100.0f, 1);
    // Effect 10 at level 1 on 140: a bonus of 14, granted on a draw below one half.
    const FixedBoost money(10.0f, 1);
    game.control->linkBoosts({.exp = &exp, .money = &money});
    constexpr int kBattles = 2000;
    int bonuses = 0;
    for (int i = 0; i < kBattles; ++i) {
        game.record->setNeedEXP(1000);
        const std::int32_t before = game.record->money();
        game.fight(kSmallRow);
        const std::int32_t gained = 1000 - game.record->needEXP();
        // The usual 1 or 2, doubled. Since an undoubled 2 looks the same, the text is checked for
        // its X 2 as well.
        ASSERT_TRUE(gained == 2 || gained == 4) << gained;
        ASSERT_TRUE(has(game.text(), "<color=#03cc95> X 2</color>")) << game.text();
        const std::int32_t paid = game.record->money() - before;
        ASSERT_TRUE(paid == 140 || paid == 154) << paid;
        if (paid == 154) {
            ++bonuses;
            EXPECT_TRUE(has(game.text(), "140<color=#03cc95> + 14</color>")) << game.text();
        }
    }
    EXPECT_NEAR(static_cast<double>(bonuses) / kBattles, 0.5, tolerance(0.5, kBattles));
}

// Card drops.

TEST(BattleCards, EachClassDropsItsCardAtItsChance) {
    struct Case {
        int row;
        double chance;
        // The rarer the card, the more fights are needed: 8000 at 1/99 allow a stray of about
        // 0.0045, less than half of the 0.0101 expected, so a card that did not drop at all would
        // fail.
        int battles;
    };
    const std::vector<Case> cases = {{kSmallRow, 49.0 / 99.0, 4000},
                                     {kEliteRow, 4.0 / 99.0, 8000},
                                     {kBossRow, 1.0 / 99.0, 8000}};
    for (const Case& c : cases) {
        BattleFixture game(static_cast<std::uint64_t>(c.row) + 40);
        game.control->setForcedBattleOutcome(2);
        int drops = 0;
        for (int i = 0; i < c.battles; ++i) {
            const std::int32_t before = game.cardTotal();
            game.fight(c.row);
            const std::int32_t gained = game.cardTotal() - before;
            ASSERT_TRUE(gained == 0 || gained == 1);
            // The announcement and the counter must agree in each fight, not just in the total.
            ASSERT_EQ(has(game.text(), "\n获得："), gained == 1) << game.text();
            drops += gained;
        }
        EXPECT_NEAR(static_cast<double>(drops) / c.battles, c.chance,
                    tolerance(c.chance, c.battles))
            << "row " << c.row;
    }
}

TEST(BattleCards, TheCardIsTheSpeciesTheTextNames) {
    BattleFixture game(5);
    game.control->setForcedBattleOutcome(2);
    int checked = 0;
    // About every second small monster drops a card, so 60 fights are ample for 10 checks; the
    // count after the loop fails if they were not reached.
    for (int i = 0; i < 60 && checked < 10; ++i) {
        // The counters before the fight tell which species' card came: the one that is higher by 1
        // afterwards. Counters and monster table share their index.
        const std::vector<std::int32_t> before = [&] {
            std::vector<std::int32_t> counts;
            for (std::int32_t s = 0; s < 30; ++s) {
                counts.push_back(game.cards->cardOf(s));
            }
            return counts;
        }();
        game.fight(kSmallRow);
        for (std::int32_t s = 0; s < 30; ++s) {
            if (game.cards->cardOf(s) == before[static_cast<std::size_t>(s)] + 1) {
                const std::string& species =
                    GameTables::instance().monsters.rows[static_cast<std::size_t>(s)].species;
                EXPECT_TRUE(game.text().ends_with("\n获得：" + species + "卡X1")) << game.text();
                EXPECT_TRUE(has(game.text(), "小怪" + species)) << game.text();
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 10);
}

TEST(BattleCards, LostBattlesDropNothing) {
    BattleFixture game(6);
    game.control->setForcedBattleOutcome(1);
    for (const int row : {kSmallRow, kEliteRow, kBossRow}) {
        // Fifty won fights with small monsters would bring about 25 cards, so a total of 0 is no
        // accident.
        for (int i = 0; i < 50; ++i) {
            game.fight(row);
        }
    }
    EXPECT_EQ(game.cardTotal(), 0);
}

// Losing.

// From level 10 a lost fight kills; the handler leaves that to the defeat step, so these
// read the text as the handler leaves it.
TEST(BattleDefeat, CostsAYearButNeverTheFirst) {
    // Year 1 is the floor: a loss there leaves it at 1, where year 4 drops to 3.
    for (const auto& [year, after] : std::vector<std::pair<int, int>>{{1, 1}, {4, 3}}) {
        BattleFixture game;
        game.record->setLevel(10);
        game.enterRow(kSmallRow);
        game.record->setYear(year);
        // The hero is read after the row is entered, so the differences below come from
        // eventBattle alone.
        const Haul before = haulOf(*game.record);
        const std::int32_t needEXP = game.record->needEXP();
        game.control->setForcedBattleOutcome(1);
        game.battles->eventBattle();
        EXPECT_EQ(game.record->year(), after) << "from year " << year;
        EXPECT_EQ(game.record->needEXP(), needEXP);
        EXPECT_EQ(haulOf(*game.record).money, before.money);
        EXPECT_EQ(haulOf(*game.record).common, before.common);
        EXPECT_TRUE(has(game.control->storyText(), "最终还是被打败了"))
            << game.control->storyText();
    }
}

TEST(BattleDefeat, TheDefeatTextKeepsTheDeathMarkerForTheDefeatStep) {
    struct Case {
        int level;
        int row;
    };
    // Level 9 appears with the small monster alone; against the stronger classes it leads to the
    // escape stories of the next test instead of this text.
    for (const Case& c : std::vector<Case>{
             {9, kSmallRow}, {10, kSmallRow}, {10, kEliteRow}, {10, kBossRow}, {60, kBossRow}}) {
        BattleFixture game;
        game.record->setLevel(c.level);
        game.enterRow(c.row);
        const std::int32_t cards = game.cardTotal();
        game.control->setForcedBattleOutcome(1);
        game.battles->eventBattle();
        const std::string text = game.control->storyText();
        // The line break and the death marker are still in braces because the handler's raw text
        // is read; the species, in contrast, must already be filled in.
        EXPECT_TRUE(text.ends_with("你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}")) << text;
        EXPECT_FALSE(has(text, "{怪物种}")) << text;
        EXPECT_EQ(game.cardTotal(), cards);
    }
}

TEST(BattleDefeat, BelowLevelTenTheStrongerClassesEndInAnEscapeStory) {
    // A phrase of each encounter row: rows 0-3 for the elite, 4-7 for the boss.
    const std::vector<std::string_view> phrases = {"既拔腿逃跑成功了", "一位神秘英雄冲了上来",
                                                   "觉察到了你的脚步声", "优先攻击了"};
    for (const int row : {kEliteRow, kBossRow}) {
        BattleFixture game(static_cast<std::uint64_t>(row) + 60);
        game.control->setForcedBattleOutcome(1);
        game.record->setLevel(9);
        game.record->setYear(3);
        std::set<std::size_t> seen;
        for (int i = 0; i < 80; ++i) {
            // Each loss takes a year, so it is put back; otherwise the second fight would end in
            // year 1 and not in 2.
            game.record->setYear(3);
            const Haul before = haulOf(*game.record);
            game.fight(row);
            const std::string text = game.text();
            // The size stands for no match, so the ASSERT below fails on a text with none of the
            // four phrases.
            std::size_t found = phrases.size();
            for (std::size_t p = 0; p < phrases.size(); ++p) {
                if (has(text, phrases[p])) {
                    found = p;
                }
            }
            ASSERT_LT(found, phrases.size()) << text;
            seen.insert(found);
            EXPECT_EQ(has(text, "("), row == kBossRow) << text;
            EXPECT_TRUE(has(text, row == kEliteRow ? "精英怪物" : "BOSS")) << text;
            EXPECT_FALSE(has(text, "{")) << text;
            EXPECT_EQ(game.record->year(), 2);
            EXPECT_EQ(haulOf(*game.record).money, before.money);
            EXPECT_EQ(game.cardTotal(), 0);
            EXPECT_TRUE(game.diceInteractable()) << "no death below level 10";
        }
        // Needs all four stories to turn up in the 80 fights, not just one of them over and over.
        EXPECT_EQ(seen.size(), phrases.size()) << "row " << row;
    }
}

// Missions.

TEST(BattleMissions, EveryShownSlotCountsTheArrivalAndOnlyAWinTheKill) {
    BattleFixture game;
    // Three slots of which two are shown; the third must stay untouched to the end.
    const std::vector<FakeMission*> slots = game.addShownMissions(3, 2);
    game.control->setForcedBattleOutcome(2);
    game.fight(kEliteRow);
    game.control->setForcedBattleOutcome(1);
    game.fight(kSmallRow);
    for (int i = 0; i < 2; ++i) {
        // One won and one lost fight make two arrivals; the kill of the won one is reported by the
        // class name, not the species.
        EXPECT_EQ(slots[i]->arrivals, (std::vector<std::string>{"平原", "平原"})) << i;
        EXPECT_EQ(slots[i]->kills, (std::vector<std::string>{"精英怪物"})) << i;
    }
    EXPECT_TRUE(slots[2]->arrivals.empty());
    EXPECT_TRUE(slots[2]->kills.empty());
}

// The demon king's castle.

TEST(BattleCastle, BelowLevelFiftyTheHeroRetreats) {
    BattleFixture game;
    // One below the limit, so the castle gives its fixed text without choices, leaves the dice
    // free and counts no arrival.
    game.record->setLevel(49);
    const std::vector<FakeMission*> slots = game.addShownMissions(1, 1);
    for (int i = 0; i < 20; ++i) {
        game.landOn(BattleFixture::kCastle);
        EXPECT_EQ(game.text(),
                  "你来到了恶魔城\n附近飘着腥臭腐烂的气息，数不尽的白骨散落在通往城堡的路边上。\n你"
                  "惶恐不安的离开了。");
        EXPECT_TRUE(game.choices().empty());
        EXPECT_TRUE(game.diceInteractable());
    }
    EXPECT_TRUE(slots[0]->arrivals.empty());
}

TEST(BattleCastle, AtLevelFiftyTheCastleOffersTheChallenge) {
    BattleFixture game;
    game.record->setLevel(50);
    game.landOn(BattleFixture::kCastle);
    EXPECT_EQ(game.choices(), (std::vector<std::string>{"挑战魔王", "取消"}));
    EXPECT_TRUE(has(game.text(), "挑战<color=#cafbd1>魔王</color>成功")) << game.text();
    EXPECT_FALSE(has(game.text(), "{按钮")) << game.text();
    EXPECT_FALSE(game.diceInteractable());
    // Pressing cancel has to free the dice, which stay locked as long as the choice is open.
    game.choice("取消")->press();
    EXPECT_TRUE(game.diceInteractable());
}

TEST(BattleCastle, AWonChallengeBringsAnArtifactFourTimesInFive) {
    BattleFixture game(31);
    game.control->setForcedBattleOutcome(2);
    game.record->setLevel(50);
    const std::vector<FakeMission*> slots = game.addShownMissions(1, 1);
    constexpr int kChallenges = 600;
    int loot = 0;
    for (int i = 0; i < kChallenges; ++i) {
        game.landOn(BattleFixture::kCastle);
        ASSERT_NE(game.choice("挑战魔王"), nullptr);
        const std::int32_t artifacts = game.objects->artifactStrength();
        game.choice("挑战魔王")->press();
        const std::string text = game.text();
        ASSERT_TRUE(text.starts_with("你战胜了魔王\n")) << text;
        if (has(text, "得到神器")) {
            ++loot;
            // The unfilled marker contains the words searched above, so it would pass as loot
            // without this check.
            EXPECT_FALSE(has(text, "{得到神器}")) << text;
        } else {
            EXPECT_TRUE(has(text, "还是一无所获")) << text;
            EXPECT_EQ(game.objects->artifactStrength(), artifacts);
        }
        EXPECT_TRUE(game.choices().empty());
        EXPECT_TRUE(game.diceInteractable());
    }
    EXPECT_GT(loot, 0);
    EXPECT_NEAR(static_cast<double>(loot) / kChallenges, 0.8, tolerance(0.8, kChallenges));
    // The challenge is the castle's, not a battle of the monster areas.
    EXPECT_TRUE(slots[0]->arrivals.empty());
    EXPECT_TRUE(slots[0]->kills.empty());
    EXPECT_EQ(game.cardTotal(), 0);
}

TEST(BattleCastle, ALostChallengeShowsTheDefeatWithTheDeathMarker) {
    BattleFixture game;
    game.record->setLevel(50);
    game.record->setYear(4);
    const std::vector<FakeMission*> slots = game.addShownMissions(1, 1);
    game.enterRow(kChallengeRow);
    const Haul before = haulOf(*game.record);
    game.control->setForcedBattleOutcome(1);
    // The row's handler name is the battles' own; it must judge the challenge.
    game.battles->eventBattle();
    EXPECT_EQ(game.control->storyText(),
              "你与魔王的差距太大{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}");
    // Unlike a loss in the monster areas, which would make it 3, a lost challenge leaves the year
    // alone.
    EXPECT_EQ(game.record->year(), 4);
    EXPECT_EQ(haulOf(*game.record).money, before.money);
    EXPECT_TRUE(slots[0]->arrivals.empty());
}

TEST(BattleCastle, TheChallengeIsJudgedAgainstTheDemonKingsStrength) {
    BattleFixture game(13);
    game.record->setLevel(50);
    game.control->setForcedEventRow(kChallengeRow + 1);
    game.control->startEvent("挑战魔王");
    // 0 names no row, so the forcing ends here; the draws below go by the row the event has
    // already started.
    game.control->setForcedEventRow(0);
    // Level 50 alone is 350 against 51 in year 1, month 1.
    const double h = game.battles->heroStrength();
    ASSERT_EQ(game.battles->monsterStrength(), 51);
    constexpr int kDraws = 20000;
    int wins = 0;
    for (int i = 0; i < kDraws; ++i) {
        wins += game.battles->heroWins() ? 1 : 0;
    }
    // 350 / 401, about 0.873, with about 0.0094 allowed to either side.
    const double p = h / (h + 51.0);
    EXPECT_NEAR(static_cast<double>(wins) / kDraws, p, tolerance(p, kDraws));
}
