/*
 * Checks that a save holding an out-of-range or wrongly typed value is repaired while the game
 * screen loads. Each case puts one bad value into an in-memory store, builds the full screen on
 * that store and runs two frames. It then compares the store and the captured log with the
 * expected correction. The log sink goes in before the screen is built, so a line written during
 * construction is caught too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "support/FullGameScreen.h"

namespace {

// A value a hand edit or a damaged disk left in the save, and what the game makes of it.
struct BadValue {
    std::string key;
    // A string here puts text under a key whose correction is an integer, so the cases cover a
    // wrong type as well as a wrong range.
    Store::Value stored;
    std::int32_t corrected;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its key instead
// of dumping the struct's bytes.
void PrintTo(const BadValue& bad, std::ostream* out) {
    *out << bad.key;
}

class StoredValuesAtLoad : public ::testing::TestWithParam<BadValue> {
protected:
    void SetUp() override {
        Log::setSink([this](std::string_view line) { logLines_.emplace_back(line); });
    }
    // The sink captures this, so it has to go before logLines_ is destroyed.
    void TearDown() override { Log::setSink({}); }

    std::vector<std::string> logLines_;
};

TEST_P(StoredValuesAtLoad, AreCorrectedWrittenBackAndLoggedOnce) {
    const BadValue& bad = GetParam();
    auto store = Store::inMemory();
    if (const auto* number = std::get_if<std::int32_t>(&bad.stored)) {
        store->setInt(bad.key, *number);
    } else {
        store->setString(bad.key, std::get<std::string>(bad.stored));
    }
    FullGameScreen game(std::move(store));
    game.harness.frames(2);

    EXPECT_EQ(game.harness.store().value(bad.key), Store::Value(bad.corrected));
    const auto names = [&](const std::string& line) {
        return line.find(bad.key + " held ") != std::string::npos &&
               line.find("set to " + std::to_string(bad.corrected)) != std::string::npos;
    };
    EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(), names), 1)
        << "one line naming the key, what it held and what it became";
}

constexpr std::int32_t kMost = INT32_MAX;
constexpr std::int32_t kLeast = INT32_MIN;

INSTANTIATE_TEST_SUITE_P(
    Game, StoredValuesAtLoad,
    ::testing::Values(
        BadValue{"MONEY", -1, 0}, BadValue{"MONEY", "lots", 0}, BadValue{"DIAMONDS", kLeast, 0},
        BadValue{"PLAYTIMES", 5000, 100}, BadValue{"PLAYTIMES", -3, 0}, BadValue{"LEVEL", 0, 1},
        BadValue{"LEVEL", "9", 1}, BadValue{"NORMALASSETS", -7, 0},
        BadValue{"NICEASSETS", kLeast, 0}, BadValue{"POWER", "x", 5}, BadValue{"YEAR", 0, 1},
        BadValue{"MONTH", kMost, 5}, BadValue{"DAY", kMost, 38}, BadValue{"DAY", -5, 1},
        BadValue{"WarcraftCardData0", -1, 0}, BadValue{"WarcraftCardData29", "five", 0},
        BadValue{"chess (1)level", 99, 10}, BadValue{"chess (12)level", kLeast, 1},
        BadValue{"chess (20)supportPeople", kMost, 2000}, BadValue{"SETTINGS_VOLUME", 300, 100},
        BadValue{"SETTINGS_SOUND_ON", 7, 1}, BadValue{"SETTINGS_SOUND_ON", "on", 1}),
    [](const ::testing::TestParamInfo<BadValue>& info) {
        // Test names must be unique and keys repeat, hence the index: "chess (1)level" at index 16
        // becomes "16_chess__1_level".
        std::string name = std::to_string(info.index) + "_";
        for (const char c : info.param.key) {
            // std::isalnum is undefined for negative char values, hence the cast.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
