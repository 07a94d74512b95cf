// Saves written by the game before its code was reorganised load with every value intact:
// the whole game screen starts on a copy of each, its network clock answers a few seconds
// after the save was last played, and every row reads back as it was, except the few that
// the rules themselves rewrite on a start. Keys are spelt out here, byte for byte: they are
// what the saves hold, whatever the code calls them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "awakening/AwakeningCard.h"
#include "board/Square.h"
#include "death/ReviveWithDiamonds.h"
#include "death/ReviveWithEnergy.h"
#include "death/ReviveWithFame.h"
#include "engine/store/Store.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "lifetree/LifeTree.h"
#include "missions/MissionCard.h"
#include "monsters/MonsterCards.h"
#include "support/FullGameScreen.h"
#include "support/StoreRows.h"
#include "time/NetworkClock.h"
#include "time/StoredTimestamp.h"

namespace {

const std::filesystem::path kData = HERODICE_TEST_DATA;

// A save as the game wrote it, and the values that the rules rewrite on a start of it.
struct OldSaveCase {
    const char* dump;
    // The keys name the rows that the comparisons leave out; the values are reasons for the
    // reader, and no test looks at them.
    std::map<std::string, std::string> rewrittenByRules;
};

const std::string kTicking = "the card shop's timers store every second they tick";

// A key listed here is skipped by two of the tests, and its new value is not checked either, so a
// row belongs in the list only when a rule of the game changes it on a start. The second save has
// the longer list because several of its waits run out while the game is closed.
std::vector<OldSaveCase> oldSaves() {
    const std::string daily = "ONDAYCALLBACKDAILY";
    return {
        {"old_save_bot_run.sql",
         {{"FixedTimeCallbackBuyarcraftCardData8", kTicking},
          {"FixedTimeCallbackBuyarcraftCardData20", kTicking},
          {daily, "the save's last day is a week old: the daily reset stores today"},
          {"NEEDTIMETORETIRE", "the daily reset sets the death wait back"}}},
        {"old_save_every_panel.sql",
         {{"FixedTimeCallbackBuyarcraftCardData8", kTicking},
          {"FixedTimeCallbackBuyarcraftCardData20", kTicking},
          {daily, "the save was last played the day after its last daily reset"},
          {"VIDIEOTIME", "the daily reset gives the day's ten videos"},
          {"BATTLEFIELDPLANEDATAMONSTYNAME",
           "the great monster's ten minutes ran out a day ago: the field is cleared"},
          {"BATTLEFIELDPLANEDATASTARTTIME", "cleared with the field"},
          {"WAKEUP_energy_boostLEVEL",
           "the energy upgrade's two hours ran out a day ago: it completes at start"},
          {"WAKEUP_energy_boostSTARTTIME", "deleted as the upgrade completes"},
          {"DIETIME", "the death's wait ran out while the game was closed: the hero is back"},
          {"NEEDTIMETORETIRE", "a wait run out makes the next one a step longer"},
          {"PROESS_TEXT", "the way back is told in the story"},
          {"chess (1)supportPeople", "a town gains a supporter a second"},
          {"chess (12)supportPeople", "a town gains a supporter a second"},
          {"chess (20)supportPeople", "a town gains a supporter a second"},
          {"chess (31)supportPeople", "a town gains a supporter a second"}}},
    };
}

// Replays a dump of SQL text into a new database, so that the game writes to a copy and the dump
// stays as it is. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value. A dump that cannot be read gives empty SQL, which sqlite3_exec accepts, so that case is
// left to the check on rows in SetUp().
std::filesystem::path savedFrom(const std::string& dump, const std::filesystem::path& dir) {
    std::ifstream in(kData / dump);
    std::stringstream sql;
    sql << in.rdbuf();
    const std::filesystem::path file = dir / "save.db";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    return file;
}

// Puts the type in front of the value, so a comparison also catches a row whose type changed: the
// number 5 gives "int:5" and the text 5 gives "str:5". A missing row equals neither.
std::string shown(const std::optional<Store::Value>& value) {
    if (!value) {
        return "<absent>";
    }
    if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        return "int:" + std::to_string(*number);
    }
    return "str:" + std::get<std::string>(*value);
}

// Gives each test a fresh save file, a snapshot of its rows taken before a game opens it, and
// play() to start the clock. The process id in the directory's name keeps test programs running at
// the same time apart, and clearing the directory first removes what an interrupted run may have
// left.
class OldSave : public ::testing::TestWithParam<OldSaveCase> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("herodice-old-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = savedFrom(GetParam().dump, dir_);
        before_ = storeRows(file_);
        ASSERT_FALSE(before_.empty()) << GetParam().dump << " holds no rows";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The game on the save, its network clock answering just after the last played second.
    void play(FullGameScreen& game) {
        NetworkClock* clock = game.harness.root().findComponent<NetworkClock>();
        ASSERT_NE(clock, nullptr);
        // The card shop's timer stores the time on each second it ticks, so its row tells when the
        // save was last played. A save added to oldSaves() must hold this row as text, or at() or
        // std::get throws.
        const std::optional<DateTime> lastTick = StoredTimestamp::decode(
            std::get<std::string>(before_.at("FixedTimeCallbackBuyarcraftCardData8")),
            game.deviceClock());
        ASSERT_TRUE(lastTick.has_value());
        // The time is set before onReady is raised, so that listeners find it in place. Two
        // seconds here and three in the loop put the clock five seconds past the last tick, which
        // leaves running timers little to change.
        clock->setTime(lastTick->addSeconds(2));
        clock->onReady.raise();
        for (int second = 0; second < 3; ++second) {
            clock->setTime(clock->time.addSeconds(1));
            game.harness.frames(60);
        }
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, Store::Value> before_;
};

}  // namespace

TEST_P(OldSave, EveryValueReadsBackAfterTheGameStartsOnIt) {
    FullGameScreen game(Store::open(file_), true);
    play(game);
    Store& store = game.harness.store();
    // The loop goes over the rows of the snapshot: a row that the game dropped reads "<absent>"
    // and fails, while a row that it added is not looked at.
    for (const auto& [key, value] : before_) {
        if (!GetParam().rewrittenByRules.count(key)) {
            EXPECT_EQ(shown(store.value(key)), shown(value)) << key;
        }
    }
}

TEST_P(OldSave, TheRecordShowsTheSavedHero) {
    FullGameScreen game(Store::open(file_), true);
    play(game);
    const HeroRecord& record = *game.harness.root().findComponent<HeroRecord>();
    // at() throws on a missing key, so the rows read unconditionally below must be in every save.
    // Partner and horse are looked for first, since a save may lack them.
    const auto saved = [this](std::string_view key) { return shown(before_.at(std::string(key))); };
    const auto number = [](std::int32_t value) { return "int:" + std::to_string(value); };
    const auto text = [](const std::string& value) { return "str:" + value; };
    // The keys do not follow the accessors' names: energy is kept under PLAYTIMES and fame under
    // POWER.
    EXPECT_EQ(number(record.energy()), saved("PLAYTIMES"));
    EXPECT_EQ(number(record.diamonds()), saved("DIAMONDS"));
    EXPECT_EQ(number(record.level()), saved("LEVEL"));
    EXPECT_EQ(number(record.needEXP()), saved("NEEDEXP"));
    EXPECT_EQ(number(record.commonMaterials()), saved("NORMALASSETS"));
    EXPECT_EQ(number(record.rareMaterials()), saved("NICEASSETS"));
    EXPECT_EQ(number(record.money()), saved("MONEY"));
    EXPECT_EQ(number(record.fame()), saved("POWER"));
    EXPECT_EQ(number(record.year()), saved("YEAR"));
    EXPECT_EQ(number(record.month()), saved("MONTH"));
    EXPECT_EQ(number(record.day()), saved("DAY"));
    EXPECT_EQ(text(record.weaponName()), saved("WEAPONNAME"));
    EXPECT_EQ(text(record.shieldName()), saved("SHIELDNAME"));
    if (before_.count("PARTERNNAME")) {
        EXPECT_EQ(text(record.partnerName()), saved("PARTERNNAME"));
    }
    if (before_.count("HORSENAME")) {
        EXPECT_EQ(text(record.horseName()), saved("HORSENAME"));
    }
}

// What each owner shows after loading, by the key it was loaded from.
TEST_P(OldSave, TheOwnersShowTheSavedProgress) {
    FullGameScreen game(Store::open(file_), true);
    play(game);
    // The life tree reads its save when its panel is first shown.
    game.click("life_but");
    game.key(Key::Escape);
    Object& root = game.harness.root();
    const auto number = [](std::int32_t value) { return "int:" + std::to_string(value); };
    using Reading = std::function<std::string()>;
    // Maps a save key to a function that reads the same value from the running game. The reading
    // waits for the loop at the end, so an object is looked up only when the save holds its key
    // and no rule rewrites it.
    std::map<std::string, Reading> owners = {
        {"LIFE_LEVEL", [&] { return number(root.findComponent<LifeTree>()->treeLevel()); }},
        {"DIAMONDTORETIRE",
         [&] { return number(root.findComponent<ReviveWithDiamonds>()->price()); }},
        {"POWERTORETIRE", [&] { return number(root.findComponent<ReviveWithFame>()->price()); }},
        {"PLAYTIMESTORETIRE",
         [&] { return number(root.findComponent<ReviveWithEnergy>()->price()); }},
    };
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
        // The index is copied because the loop variable is gone when the function runs; the root
        // is taken by reference, as it lasts as long as the game.
        owners["WarcraftCardData" + std::to_string(index)] = [&root, number, index] {
            return number(root.findComponent<MonsterCards>()->cardOf(index));
        };
    }
    for (const char* card : {"energy_boost", "fame_boost", "exp_boost", "money_boost"}) {
        owners["WAKEUP_" + std::string(card) + "LEVEL"] = [&root, number, card] {
            return number(root.find(card)->getComponent<AwakeningCard>()->level());
        };
    }
    for (const char* square : {"chess (1)", "chess (12)", "chess (20)", "chess (31)"}) {
        owners[std::string(square) + "level"] = [&root, number, square] {
            return number(root.find(square)->getComponent<Square>()->level());
        };
    }
    for (const char* slot : {"1", "2", "3"}) {
        const std::string card = std::string("mission") + slot;
        const std::string holder = std::string("mission_slot_") + slot;
        // Title and length come from differently named objects: for slot 1 the label is on
        // mission1_title and the card on mission_slot_1.
        owners["Mission" + std::string(slot) + "title"] = [&root, card] {
            return "str:" + root.find(card + "_title")->getComponent<Label>()->text();
        };
        owners["Mission" + std::string(slot) + "TOTALTIME"] = [&root, number, holder] {
            return number(root.find(holder)->getComponent<MissionCard>()->lengthSeconds());
        };
    }
    int read = 0;
    for (const auto& [key, reading] : owners) {
        if (before_.count(key) && !GetParam().rewrittenByRules.count(key)) {
            EXPECT_EQ(reading(), shown(before_.at(key))) << key;
            ++read;
        }
    }
    // Keys missing from the save are skipped, so without this check a list of misspelt keys would
    // pass with nothing compared.
    EXPECT_GT(read, 0) << "no owner's key is in " << GetParam().dump;
}

// Each of the three tests runs once per save, six runs in all.
INSTANTIATE_TEST_SUITE_P(Saves, OldSave, ::testing::ValuesIn(oldSaves()));
