/*
 * Runs scripts from string streams through Driver, against a host that records each request
 * instead of running a game. A test builds the host, then the driver on it, calls run() and
 * compares the returned status, the error text and the host's records. Status 0 means the script
 * passed, 1 that a check in it failed, and 2 that a line was malformed. A malformed line is
 * refused before the game starts, whereas a failed check stops the script at its own line, after
 * the earlier lines have taken effect.
 */
#include "backends/headless/Driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/DriverHost.h"
#include "engine/store/Store.h"

namespace {

// Counts what the driver asks of the game; nothing here runs a real game.
class CountingHost : public DriverHost {
public:
    void seed(std::uint64_t) override {}
    void start() override { ++starts; }
    void restart() override { ++restarts; }
    void runFrame(double) override { ++frames; }
    World* shownWorld() override { return nullptr; }
    const Store& store() const override { return *store_; }
    void setDeviceClock(const DateTime&, std::int64_t) override {}
    std::string setTimeService(std::string_view) override { return ""; }
    std::string roll(int steps) override {
        lastRoll = steps;
        return "";
    }
    void pressKey(Key key) override { keys.push_back(key); }
    std::string setRecord(std::string_view, int value) override {
        lastRecord = value;
        return "";
    }
    std::string setCards(int count) override {
        lastCards = count;
        return "";
    }
    std::string setDeveloperSetting(std::string_view name, int value) override {
        developerSettings.emplace_back(name, value);
        return "";
    }
    std::string screenshot(const std::filesystem::path&) override { return ""; }
    std::string ads(std::string_view action) override {
        // The count of starts is turned into text at the moment of the call, so the list shows on
        // which side of start() each ads line fell.
        adsCalls.push_back(std::string(action) + (starts == 0 ? " before start" : " in the game"));
        return "";
    }
    std::string purchase(std::string_view) override { return ""; }
    std::string checkFrame() override { return ""; }

    int starts = 0;
    int restarts = 0;
    long long frames = 0;
    // No script can leave -1 here, because a negative roll is refused, so it stands for "never
    // rolled".
    int lastRoll = -1;
    int lastRecord = 0;
    int lastCards = -1;
    std::vector<std::pair<std::string, int>> developerSettings;
    std::vector<std::string> adsCalls;
    std::vector<Key> keys;
    // The driver sees the store only through the const store(); tests use this to set keys before
    // the run.
    Store& storeToFill() { return *store_; }

private:
    // Each host owns a fresh store, so keys set in one case cannot leak into the next.
    std::unique_ptr<Store> store_ = Store::inMemory();
};

struct MalformedLine {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* line;
};

class DriverMalformedLine : public testing::TestWithParam<MalformedLine> {};

TEST_P(DriverMalformedLine, IsRefusedBeforeTheGameStarts) {
    CountingHost host;
    Driver driver(host);
    std::istringstream script(std::string("labels\n") + GetParam().line + "\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(script, out, err), 2);
    EXPECT_EQ(host.starts, 0) << "a malformed script runs nothing";
    EXPECT_EQ(host.frames, 0);
    EXPECT_NE(err.str().find("line 2: "), std::string::npos) << err.str();
}

// Many rows sit just outside a range: 2147483648 is one more than the largest 32-bit int and
// -2147483649 one less than the smallest. 4294967296 is 2^32, which would become 0 if cut to 32
// bits. In the wait rows a length is divided by a step: 10 / 1e-300 asks for about 1e301 frames,
// and a step of 0 has no quotient. A nan fails every ordered comparison, so it needs a check that
// does not rely on one.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DriverMalformedLine,
    testing::Values(
        MalformedLine{"RollPast32Bits", "roll 99999999999"},
        MalformedLine{"NegativeRoll", "roll -1"},
        MalformedLine{"RecordPast32Bits", "record money 2147483648"},
        MalformedLine{"RecordBelow32Bits", "record money -2147483649"},
        MalformedLine{"FramesPastTheLimit", "frames 10000000000"},
        MalformedLine{"HugeWait", "wait 1e308"}, MalformedLine{"InfiniteWait", "wait inf"},
        MalformedLine{"NotANumberWait", "wait nan"},
        MalformedLine{"WaitShorterThanHalfAStep", "wait 0.001"},
        MalformedLine{"WaitWithAHugeStep", "wait 1 1e308"},
        MalformedLine{"WaitWithATinyStep", "wait 10 1e-300"},
        MalformedLine{"WaitWithAZeroStep", "wait 1 0"},
        MalformedLine{"SeedPast64Bits", "seed 99999999999999999999"},
        MalformedLine{"CardsPast32Bits", "cards 4294967296"},
        MalformedLine{"RestartWithAnArgument", "restart now"},
        MalformedLine{"NegativeAutowin", "autowin -1"},
        MalformedLine{"AutowinPast32Bits", "autowin 2147483648"},
        MalformedLine{"TesteventWithoutANumber", "testevent"},
        MalformedLine{"AdsWithoutAnAction", "ads"},
        MalformedLine{"PurchaseWithTwoAnswers", "purchase ok cancel"},
        MalformedLine{"ExpectkeyWithoutAPattern", "expectkey MONEY"},
        MalformedLine{"ExpectkeyWithAPatternThatDoesNotCompile", "expectkey MONEY int:(1"},
        MalformedLine{"PadWithAButtonNoPadHas", "pad z"}, MalformedLine{"PadWithoutAButton", "pad"},
        MalformedLine{"PressWithAModifierAlone", "press shift"},
        MalformedLine{"ExpectfocusWithoutAName", "expectfocus"},
        MalformedLine{"ExpectfontWithoutASize", "expectfont Proess_Text"},
        MalformedLine{"ExpectfontWithAWordForASize", "expectfont Proess_Text big"},
        MalformedLine{"ExpectfontWithANegativeSize", "expectfont Proess_Text -16"}),
    [](const testing::TestParamInfo<MalformedLine>& info) { return info.param.name; });

// The accepting side of the limits above: one step further, as in the malformed rows, and the roll
// and record lines would be refused.
TEST(DriverNumbers, TheLimitsThemselvesAreAccepted) {
    CountingHost host;
    Driver driver(host);
    std::istringstream script(
        "roll 2147483647\nrecord money -2147483648\ncards 2147483647\nwait 0\nwait 1 0.5\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(script, out, err), 0) << err.str();
    EXPECT_EQ(host.lastRoll, 2147483647);
    // The literal 2147483648 does not fit an int, so it takes a wider type before the minus is
    // applied; the recorded int is widened for the comparison.
    EXPECT_EQ(host.lastRecord, -2147483648);
    EXPECT_EQ(host.lastCards, 2147483647);
    // "wait 0" is valid and runs no frame; "wait 1 0.5" runs 1 / 0.5 = 2 frames, and the other
    // lines add none.
    EXPECT_EQ(host.frames, 2);
}

TEST(DriverServices, AdsLinesAtTheTopSetTheSceneBeforeTheGameStarts) {
    CountingHost host;
    Driver driver(host);
    std::istringstream script("ads hold\nlabels\nads load-ok\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(script, out, err), 0) << err.str();
    // By the time the second ads line runs, the labels line between them has been reached and
    // start() has been called.
    EXPECT_EQ(host.adsCalls,
              (std::vector<std::string>{"hold before start", "load-ok in the game"}));
}

// The focus keys and a gamepad's buttons reach the game as the keys they stand for.
TEST(DriverKeys, FocusKeysAndPadButtonsPressTheirKeys) {
    CountingHost host;
    Driver driver(host);
    std::istringstream script(
        "press tab\npress shift+tab\npress up\npress right\npad a\npad start\npad left\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(script, out, err), 0) << err.str();
    // Comparing the whole list checks order and count too: seven lines give seven keys. Shift+tab
    // arrives as the single key BackTab, not as a modifier and a key, and the pad's left gives the
    // same key as the arrow.
    EXPECT_EQ(host.keys, (std::vector<Key>{Key::Tab, Key::BackTab, Key::Up, Key::Right, Key::Enter,
                                           Key::F10, Key::Left}));
}

TEST(DriverRestart, StartsTheGameAgainInTheMiddleOfAScript) {
    CountingHost host;
    Driver driver(host);
    std::istringstream script("frames 2\nrestart\nframes 3\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(script, out, err), 0) << err.str();
    EXPECT_EQ(host.starts, 1);
    // A restart goes through its own call and leaves starts at 1; the frame count runs on across
    // it, 2 + 3 = 5.
    EXPECT_EQ(host.restarts, 1);
    EXPECT_EQ(host.frames, 5);
}

TEST(DriverDeveloperSettings, AutowinAndTesteventReachTheGameInScriptOrder) {
    CountingHost host;
    Driver driver(host);
    std::istringstream script("autowin 2\ntestevent 4\nautowin 0\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(script, out, err), 0) << err.str();
    // The host keeps a list of pairs, not a map, so the later autowin does not hide the earlier
    // one. Zero is accepted here, while the malformed rows refuse -1.
    EXPECT_EQ(host.developerSettings, (std::vector<std::pair<std::string, int>>{
                                          {"autowin", 2}, {"testevent", 4}, {"autowin", 0}}));
}

TEST(DriverExpectKey, PassesOnlyWhenTheWholePrintedValueMatches) {
    struct Case {
        const char* line;
        int status;
    };
    // The pattern is a regular expression that must match the whole printed form, kind and value
    // together: int:14 fails against int:140, while int:1\d+ matches it. A key that was not set
    // prints as <absent>, so a script can check for that as well. The STORY pattern is escaped
    // twice, once for C++ and once for the expression, and so matches a backslash followed by n.
    const Case cases[] = {
        {"expectkey MONEY int:140", 0},
        {"expectkey MONEY int:14", 1},  // a prefix of the value is not the value
        {"expectkey MONEY 140", 1},     // the kind is part of what is printed
        {"expectkey MONEY int:1\\d+", 0},
        {"expectkey MONEY str:140", 1},
        {"expectkey HORSENAME str:白马", 0},
        {"expectkey STORY str:甲\\\\n乙", 0},  // a line break as key prints it: \n
        {"expectkey STORY str:甲 乙", 1},
        {"expectkey GONE <absent>", 0},
        {"expectkey GONE int:0", 1},
        {"expectkey MONEY int:(140|150)", 0},
    };
    for (const Case& c : cases) {
        CountingHost host;
        host.storeToFill().setInt("MONEY", 140);
        host.storeToFill().setString("HORSENAME", "白马");
        host.storeToFill().setString("STORY", "甲\n乙");
        Driver driver(host);
        // The frames on either side show where the script stopped: two frames if the check passed,
        // only the first if it failed.
        std::istringstream script(std::string("frames 1\n") + c.line + "\nframes 1\n");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(driver.run(script, out, err), c.status) << c.line << ": " << err.str();
        EXPECT_EQ(host.frames, c.status == 0 ? 2 : 1) << c.line << ": a failed check stops";
        EXPECT_EQ(out.str(), "") << c.line << ": a check prints nothing";
        if (c.status != 0) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(err.str().rfind("line 2: expectkey: key '", 0), 0) << err.str();
        }
    }
}

TEST(DriverExpectKey, TheFailureShowsWhatTheKeyHolds) {
    CountingHost host;
    host.storeToFill().setInt("MONEY", 140);
    Driver driver(host);
    std::istringstream script("expectkey MONEY int:0\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(script, out, err), 1);
    // The whole text is compared, final newline included, so a change of wording in the message
    // must be made here too.
    EXPECT_EQ(err.str(),
              "line 1: expectkey: key 'MONEY' holds 'int:140', which does not match "
              "int:0\n");
}

}  // namespace
