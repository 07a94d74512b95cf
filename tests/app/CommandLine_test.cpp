// The program as a player or a tester starts it: flags, scripts, settings and saves.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock/DateTime.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SaveLock.h"
#include "engine/store/Store.h"
#include "support/WebBuildFolder.h"
#include "time/StoredTimestamp.h"
#include "time/TimeReply.h"
#include "timeservice/TimeService.h"

namespace {

// What one run left behind. The status stays -1 when the shell that popen started did not exit
// normally, for example when a signal ended it.
struct ProcessResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Runs the game with `prefix` before its path (an environment for it, say).
ProcessResult runGameUnder(const std::string& prefix, const std::string& arguments,
                           const std::string& input = "") {
    // The input goes through a file, since the pipe popen opens here only carries the game's
    // output back. The process id in the name keeps test processes that run side by side apart;
    // runs within one process use the same name one after another.
    const std::filesystem::path script = std::filesystem::temp_directory_path() /
                                         ("herodice-cli-" + std::to_string(::getpid()) + ".txt");
    {
        // The inner block closes the stream, so the whole input is on disk before the shell opens
        // the file.
        std::ofstream out(script);
        out << input;
    }
    // The shell splits and expands the prefix and the arguments as they stand, so a caller must
    // quote whatever the shell should leave alone.
    const std::string command =
        prefix + std::string(HERODICE_BINARY) + " " + arguments + " < " + script.string() + " 2>&1";
    ProcessResult run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    // Reads to the end of the output before pclose, which waits for the process: a game blocked on
    // a full pipe would otherwise never exit.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, read);
    }
    // pclose returns a wait status, not the exit code: an exit with 2 arrives as 512 on Linux, and
    // WEXITSTATUS turns it back into 2.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove(script);
    return run;
}

ProcessResult runGame(const std::string& arguments, const std::string& input = "") {
    return runGameUnder("", arguments, input);
}

// Gives each test a fresh folder named after the process id, with an empty settings file in it.
// SetUp first removes what an interrupted run with the same id may have left, and TearDown removes
// the folder with whatever the test put there.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("herodice-cli-dir-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "none.toml");  // an empty settings file: the defaults
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Arguments for a run without a window that reads its script from standard input, which is
    // what the dash stands for. Without a --store in `extra` the save lives in memory, so such a
    // run leaves nothing for the next one.
    std::string headless(const std::string& extra = "") const {
        return "--settings " + (dir_ / "none.toml").string() + " --headless --script - " + extra;
    }

    std::filesystem::path dir_;
};

}  // namespace

// Two of the scripts begin with a valid labels command. It would print money_txt and a tab if it
// ran, so the absence of that text shows that a script is checked to its end before its first line
// acts.
TEST_F(CommandLine, MalformedScriptLinesEndWithStatusTwoBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* line;
    };
    for (const Case& c : {Case{"labels\nfly away\n", "line 2"}, Case{"frames many\n", "line 1"},
                          Case{"# fine\n\nclock tomorrow\n", "line 3"},
                          Case{"click \"未闭合\n", "line 1"}, Case{"expect money_txt\n", "line 1"},
                          Case{"labels\nautowin -1\n", "line 2"}, Case{"testevent\n", "line 1"}}) {
        const ProcessResult run = runGame(headless(), c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("money_txt\t"), std::string::npos) << "nothing may run";
    }
}

// Status 1 means that the script was well formed but a step in it failed while running; status 2
// is for input refused beforehand.
TEST_F(CommandLine, FailedChecksEndWithStatusOneNamingTheLine) {
    ProcessResult run = runGame(headless(), "labels\nclick no_such_button\nlabels\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: click"), std::string::npos) << run.output;

    run = runGame(headless(), "expect money_txt ^金币0$\nexpect money_txt ^金币99$\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: expect"), std::string::npos) << run.output;

    // The counterpart: when each step succeeds the status is 0. The script also shows that click
    // takes a quoted text as well as a plain object name.
    run =
        runGame(headless(), "click \"设置\"\nexpect sound_txt ^音效：开$\nclick settings_close\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

// The output is compared whole, not searched, and it includes standard error, so a single extra
// line from a game that began to start would fail the test.
TEST_F(CommandLine, VersionPrintsTheProjectVersionAndStartsNothing) {
    const ProcessResult run = runGame("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "herodice " + std::string(HERODICE_VERSION) + "\n");
}

// A note on either output stream would break the quiet run's check, since both streams are
// collected together. The verbose run looks for the game screen's note, which also shows that the
// loading screen was passed.
TEST_F(CommandLine, ProgressNotesAreShownOnlyWhenVerbose) {
    ProcessResult run = runGame(headless(), "labels\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find("screen: loading"), std::string::npos) << run.output;
    run = runGame(headless("--verbose"), "labels\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("screen: game"), std::string::npos) << run.output;
}

TEST_F(CommandLine, UnknownFlagsAndMalformedSettingsAreRefused) {
    ProcessResult run = runGame("--no-such-flag");
    EXPECT_EQ(run.status, 2) << run.output;

    const auto settings = dir_ / "settings.toml";
    // The table header without its closing bracket is the third line, so the error must point to
    // path:3 although the two lines before it are valid.
    std::ofstream(settings) << "[time]\nhost = \"127.0.0.1:9\"\n[window\nwidth = 3\n";
    run = runGame("--settings " + settings.string() + " --headless --script -", "labels\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(settings.string() + ":3"), std::string::npos) << run.output;
}

TEST_F(CommandLine, ABadTimeHostFlagIsRefusedBeforeAnythingRuns) {
    // A port above 65535, a whole URL and a path: the flag takes only a host with a port, and its
    // message must name the flag.
    for (const std::string host : {"127.0.0.1:999999", "http://127.0.0.1:80/", "a/b"}) {
        const ProcessResult run = runGame(headless("--time-host " + host), "frames 1\n");
        EXPECT_EQ(run.status, 2) << host;
        EXPECT_NE(run.output.find("--time-host must"), std::string::npos) << run.output;
    }
    // A well-formed address is accepted without anything having to answer there: the script runs
    // its one frame and ends with status 0.
    EXPECT_EQ(runGame(headless("--time-host 127.0.0.1:9"), "frames 1\n").status, 0);
}

// --size lays the screens out for that screen: a phone held upright gets the upright
// board, the dice in its lower part; without it, or on a wide screen, the landscape one.
TEST_F(CommandLine, SizeLaysTheScreensOutForThatScreen) {
    // Each row holds the x, y, width and height that rect prints. 1920x1280 has the same 3:2 shape
    // as the 960 by 640 design size, so it gives the row of a run without the flag. Both upright
    // sizes put the dice at x 344, and the taller shape puts them lower, at 699.4 instead of 620.
    const struct {
        const char* size;
        const char* dice;
    } cases[] = {
        {"", "dice_btn\t780 472 84 84\n"},
        {"--size 1920x1280", "dice_btn\t780 472 84 84\n"},
        {"--size 390x844", "dice_btn\t344 699.4 72 72\n"},
        {"--size 768x1024", "dice_btn\t344 620 72 72\n"},
    };
    for (const auto& each : cases) {
        const ProcessResult run = runGame(headless(each.size), "rect dice_btn\n");
        EXPECT_EQ(run.status, 0) << run.output;
        // The expected text includes the name's tab and the closing newline, so a longer number at
        // either end cannot pass as a match.
        EXPECT_NE(run.output.find(each.dice), std::string::npos) << each.size << run.output;
    }
    // A side missing, a zero side, a third number, a plain word, and a width of 99, which has the
    // right form but is refused for its value.
    for (const std::string bad : {"390", "390x", "x844", "0x844", "390x844x2", "99x844", "wide"}) {
        const ProcessResult run = runGame(headless("--size " + bad), "frames 1\n");
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.output.find("--size wants"), std::string::npos) << run.output;
    }
}

// A path the player names is not quietly replaced by defaults. A missing settings file, and a
// directory given as the settings or as the script, each end with status 2.
TEST_F(CommandLine, ANamedSettingsFileOrScriptMustBeAFile) {
    ProcessResult run = runGame(
        "--settings " + (dir_ / "missing.toml").string() + " --headless --script -", "labels\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("missing.toml"), std::string::npos) << run.output;

    run = runGame("--settings " + dir_.string() + " --headless --script -", "labels\n");
    EXPECT_EQ(run.status, 2) << run.output;

    run = runGame("--settings " + (dir_ / "none.toml").string() + " --headless --script " +
                  dir_.string());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("directory"), std::string::npos) << run.output;
}

TEST_F(CommandLine, AnUnknownSettingIsAWarningAndTheGameRuns) {
    const auto settings = dir_ / "settings.toml";
    std::ofstream(settings) << "[http]\nmax_inflight = 2\n";
    const ProcessResult run =
        runGame("--settings " + settings.string() + " --headless --script -", "frames 1\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(settings.string() + ":2: unknown setting http.max_inflight"),
              std::string::npos)
        << run.output;
}

TEST_F(CommandLine, WithoutAHomeTheGameRefusesToGuessAFolder) {
    // No settings file named: its place would be under HOME.
    const ProcessResult run = runGame("--headless --script -", "frames 1\n");
    // In the test's own environment these arguments succeed, so the refusals below come from the
    // variables taken away.
    EXPECT_EQ(run.status, 0) << run.output;
    // No display either: a window run would otherwise show its refusal in a box.
    const std::string command = "env -u HOME -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY ";
    // The second round passes no arguments, which is a start with a window. It has neither a home
    // nor a display, and the message must be about HOME.
    for (const std::string& arguments : {std::string("--headless --script -"), std::string("")}) {
        const ProcessResult refused = runGameUnder(command, arguments, "frames 1\n");
        EXPECT_EQ(refused.status, 2) << arguments << refused.output;
        EXPECT_NE(refused.output.find("HOME is not set"), std::string::npos) << refused.output;
    }
}

TEST_F(CommandLine, ABinaryWithoutItsDataFolderRefusesToStartAndIgnoresTheWorkingDirectory) {
    // The binary alone in a folder; the working directory holds a complete data folder.
    std::filesystem::create_directories(dir_ / "bin");
    // Only the executable is copied, so the copy has no assets folder beside it.
    std::filesystem::copy_file(HERODICE_BINARY, dir_ / "bin" / "herodice");
    // Adding the bit leaves the copied permissions as they are and only makes sure that the owner
    // can run the file.
    std::filesystem::permissions(dir_ / "bin" / "herodice", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // The complete data is taken from beside the binary under test, not from the source tree.
    const std::filesystem::path assets =
        std::filesystem::path(HERODICE_BINARY).parent_path() / "assets";
    std::filesystem::create_directories(dir_ / "work");
    for (const char* folder : {"data", "pictures"}) {
        // The link's target must be absolute, because a relative one would be resolved from the
        // work folder that holds the link. canonical() makes it so, and throws if the folder does
        // not exist.
        std::filesystem::create_directory_symlink(std::filesystem::canonical(assets / folder),
                                                  dir_ / "work" / folder);
    }
    // Built by hand rather than with runGame, since the shell must change directory first and the
    // program is the copy. The script is empty: the refusal must come from the start itself.
    const std::string command =
        "cd " + (dir_ / "work").string() + " && " + (dir_ / "bin" / "herodice").string() +
        " --settings " + (dir_ / "none.toml").string() + " --headless --script - </dev/null 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, read);
    }
    const int raw = ::pclose(pipe);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << output;
    // A game that searched the working directory would have found both linked folders there and
    // would not have printed this.
    EXPECT_NE(output.find("cannot find the game's data folder"), std::string::npos) << output;
}

TEST_F(CommandLine, ASecondCopyOnOneSaveIsRefused) {
    const auto save = dir_ / "save.db";
    // This process holds the save while the game tries to open it from another one. The commit
    // puts 777 in the file before that attempt.
    auto first = Store::open(save);
    first->setInt("MONEY", 777);
    first->commit();
    const ProcessResult run = runGame(headless("--store " + save.string()), "record money 5\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("another copy of the game"), std::string::npos) << run.output;
    // Releasing the store lets the save be opened again. Finding 777 and not 5 shows that the
    // refused run recorded nothing.
    first.reset();
    EXPECT_EQ(Store::open(save)->getInt("MONEY"), 777);
}

// Without it the game ran unseen on SDL's offscreen driver and held the save.
TEST_F(CommandLine, WithoutADisplayTheWindowGameEndsAtOnceAndHoldsNoSave) {
    const auto save = dir_ / "save.db";
    // Bounded: without the check the game would play on unseen.
    const std::string noDisplay =
        "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        "XDG_STATE_HOME=" +
        (dir_ / "state").string() + " ";
    // The plain game and the run that takes a screenshot both need a window, so neither may fall
    // back to an unseen one.
    for (const std::string& run :
         {std::string(), "--screenshot " + (dir_ / "shot.png").string() + " --frames 2"}) {
        const ProcessResult result =
            runGameUnder(noDisplay, "--settings " + (dir_ / "none.toml").string() + " --store " +
                                        save.string() + " " + run);
        // timeout passes on the game's own status, and gives 124 when it had to stop the game
        // after 20 seconds, so a game that plays on fails here instead of hanging the test.
        EXPECT_EQ(result.status, 2) << result.output;
        EXPECT_NE(result.output.find("no display to show the window on"), std::string::npos)
            << result.output;
        // The display is checked before the store is opened, so neither the save nor its lock file
        // may have been created.
        EXPECT_FALSE(std::filesystem::exists(save)) << "the save was opened";
        EXPECT_FALSE(std::filesystem::exists(SaveLock::lockFileOf(save)));
    }
    // XDG_STATE_HOME was pointed into the test's folder, so the log is found here and the user's
    // own log is left alone.
    std::ifstream log(dir_ / "state" / "herodice" / "herodice.log");
    const std::string logged{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(logged.find("no display"), std::string::npos) << "the player's log says why";
}

TEST_F(CommandLine, AnUnusableSavePathIsReportedAndNothingIsTouched) {
    // The save's parent in this path is an ordinary file, so opening it fails even for a user whom
    // no permission would stop.
    const auto blocker = dir_ / "not-a-directory";
    std::ofstream(blocker) << "keep me";
    const ProcessResult run =
        runGame(headless("--store " + (blocker / "save.db").string()), "labels\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find((blocker / "save.db").string()), std::string::npos) << run.output;
    // Read back to show that the file in the way was neither replaced nor emptied.
    std::ifstream kept(blocker);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
}

TEST_F(CommandLine, ACorruptSaveIsMovedAsideAndThePlayerIsTold) {
    const auto save = dir_ / "save.db";
    // Plain words where SQLite expects its file header, so the file exists but cannot be read as a
    // database.
    std::ofstream(save) << "this is not a save file at all, just some words";
    const ProcessResult run = runGame(headless("--store " + save.string()), "labels\n");
    // A damaged save does not stop the game: it ends with status 0, and the message checked next
    // says that the save file is damaged.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("存档文件已损坏"), std::string::npos) << run.output;
    const auto aside = dir_ / "save.db.corrupt-1";
    // An assertion, since the text below can only be compared if the file was moved. Its content
    // must be unchanged, so that something might still be recovered from it.
    ASSERT_TRUE(std::filesystem::exists(aside));
    std::ifstream moved(aside);
    std::string text;
    std::getline(moved, text);
    EXPECT_EQ(text, "this is not a save file at all, just some words");
    EXPECT_NE(run.output.find("精力100/100"), std::string::npos) << "a fresh game starts";
}

// A save holding integers past 32 bits, as a tool or a damaged file leaves them: each is
// brought into range with a logged line and written back, and what the game changes later
// is kept. Before, the rows were skipped: the game showed 0 and every change was lost.
TEST_F(CommandLine, IntegersPastThirtyTwoBitsAreCorrectedAndTheGamesChangesKept) {
    const auto save = dir_ / "save.db";
    {
        // The store creates the table and the LEVEL row that the statements below rely on. The
        // block closes it before SQLite opens the same file.
        auto store = Store::open(save);
        store->setInt("LEVEL", 3);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        // Written with SQLite directly, past the store. LEVEL gets the largest 64-bit integer,
        // DIAMONDS the smallest, and MONEY 2147483648, one more than the largest 32-bit integer.
        ASSERT_EQ(sqlite3_exec(db,
                               "UPDATE kv SET int_value = 9223372036854775807 WHERE key = 'LEVEL';"
                               "INSERT INTO kv VALUES('MONEY', 0, 2147483648, NULL);"
                               "INSERT INTO kv VALUES('DIAMONDS', 0, -9223372036854775808, NULL)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // MONEY stops at the 32-bit limit, 2147483647. LEVEL and DIAMONDS end at 9999999 and 0, which
    // are narrower than the 32-bit range. The last line then changes MONEY, for the second run to
    // find.
    ProcessResult run = runGame(headless("--store " + save.string()),
                                "expect money_txt ^金币2147483647$\n"
                                "expect diamonds_txt ^钻石0$\n"
                                "expectkey LEVEL ^int:9999999$\n"
                                "record money 140\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("store: MONEY held 2147483648, outside "
                              "-2147483648..2147483647; set to 2147483647"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("store: LEVEL held 9223372036854775807"), std::string::npos)
        << run.output;
    // A new process reads the file again: 140 shows that a change made after the correction was
    // kept, and the missing "held" line shows that the corrected values were written back, so
    // there was nothing left to correct.
    run = runGame(headless("--store " + save.string()),
                  "expectkey MONEY ^int:140$\nexpectkey LEVEL ^int:9999999$\n"
                  "expectkey DIAMONDS ^int:0$\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("held"), std::string::npos) << "corrected once: " << run.output;
}

// A save a newer version wrote, with a value of a kind this one cannot read under a key
// the game uses, is refused at the start with status 2, and nothing in it changes; a row
// the game does not use stays and the game plays. Before, both played on.
TEST_F(CommandLine, ASaveOfANewerVersionIsRefusedUnchanged) {
    const auto save = dir_ / "save.db";
    // The temporary store is gone at the end of the statement, which leaves the file free for
    // SQLite below.
    Store::open(save)->setInt("LEVEL", 3);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        // NEWER_FEATURE has the unknown kind 5 under a key the game does not use. DIAMONDS has the
        // ordinary kind 0 but holds 4294967296, which is past 32 bits and so no reason to refuse
        // the save.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO kv VALUES('NEWER_FEATURE', 5, 1, NULL);"
                               "INSERT INTO kv VALUES('DIAMONDS', 0, 4294967296, NULL)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ProcessResult run = runGame(headless("--store " + save.string()), "expectkey LEVEL ^int:3$\n");
    ASSERT_EQ(run.status, 0) << "a row the game does not use refuses nothing: " << run.output;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        // MONEY is a key the game uses, and now has a kind it cannot read. DIAMONDS is put out of
        // range again, since the run above may have corrected it: a start that corrected integers
        // before it checked the kinds would change the file and fail the comparison below.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT OR REPLACE INTO kv VALUES('MONEY', 2, 5, NULL);"
                               "UPDATE kv SET int_value = 4294967296 WHERE key = 'DIAMONDS'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The whole file is kept as bytes, so the comparison after the run also catches a change that
    // a look at single keys would miss.
    std::ifstream in(save, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    run = runGame(headless("--store " + save.string()), "record money 9\n");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("was written by a newer version of the game: MONEY"),
              std::string::npos)
        << run.output;
    // Opened anew after the run, because the first stream has already been read to its end.
    std::ifstream after(save, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before)
        << "the refused save was changed";
}

// A save moves between devices as a file: exported whole, imported after a check, with the
// save it replaces kept beside it.
TEST_F(CommandLine, ExportAndImportMoveASaveAndKeepTheOneReplaced) {
    const auto save = dir_ / "save.db";
    const auto moved = dir_ / "moved.db";
    const std::string settings = "--settings " + (dir_ / "none.toml").string() + " ";
    // The save holds 321 when it is exported and 5 when it is replaced, so the amount tells the
    // two files apart in the checks below.
    ASSERT_EQ(runGame(headless("--store " + save.string()), "record money 321\n").status, 0);
    ProcessResult run =
        runGame(settings + "export --store " + save.string() + " " + moved.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("exported the save"), std::string::npos) << run.output;
    ASSERT_EQ(runGame(headless("--store " + save.string()), "record money 5\n").status, 0);

    // The import writes over the save at --store, and its output must name the file that now holds
    // the replaced one.
    run = runGame(settings + "import --store " + save.string() + " " + moved.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("save.db.before-import-1"), std::string::npos) << run.output;
    run = runGame(headless("--store " + save.string()), "expectkey MONEY ^int:321$\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // The file set aside is opened as a save of its own, which shows that it is complete and can
    // be played.
    run = runGame(headless("--store " + (dir_ / "save.db.before-import-1").string()),
                  "expectkey MONEY ^int:5$\n");
    EXPECT_EQ(run.status, 0) << "the replaced save is kept: " << run.output;
}

// The settings' buttons do the same with a file in the save's folder, whose path they show;
// the game goes on on the imported save at once.
TEST_F(CommandLine, TheSettingsExportAndImportThroughAFileBesideTheSave) {
    const auto save = dir_ / "save.db";
    const auto file = dir_ / "herodice-export.db";
    // One run makes the whole round trip: 321 is exported, 5 is recorded over it, and the import
    // brings 321 back to the label without a restart. The doubled backslashes reach the script as
    // single ones, so the pattern's dot matches only a dot.
    ProcessResult run = runGame(headless("--store " + save.string()),
                                "record money 321\n"
                                "click settings_but\n"
                                "expect transfer_txt herodice-export\\.db$\n"
                                "click export_but\n"
                                "expect transfer_txt ^已导出存档到：\\n.*herodice-export\\.db$\n"
                                "record money 5\n"
                                "click import_but\n"
                                "frames 2\n"
                                "expect money_txt ^金币321$\n"
                                "labels\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The message says that the save was imported and under which name the earlier one was kept,
    // the same name the import command uses.
    EXPECT_NE(run.output.find("已导入存档，原来的存档另存为 save.db.before-import-1"),
              std::string::npos)
        << run.output;
    run = runGame(headless("--store " + (dir_ / "save.db.before-import-1").string()),
                  "expectkey MONEY ^int:5$\n");
    EXPECT_EQ(run.status, 0) << "the replaced save is kept: " << run.output;

    // Truncating replaces the good export under the name the import button reads. The label must
    // then say that the file is damaged, and the 7 just recorded must still be shown two frames
    // later.
    std::ofstream(file, std::ios::trunc) << "a damaged export";
    run = runGame(headless("--store " + save.string()),
                  "record money 7\n"
                  "click settings_but\n"
                  "click import_but\n"
                  "expect transfer_txt ^未导入：这个文件已损坏\n"
                  "frames 2\n"
                  "expect money_txt ^金币7$\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // No --store is given here, so the save exists only in memory, and the label must say so
    // instead of naming a file.
    run = runGame(headless(),
                  "click settings_but\nclick export_but\n"
                  "expect transfer_txt 只在内存里\n");
    EXPECT_EQ(run.status, 0) << "a save in memory has no file to move: " << run.output;
}

TEST_F(CommandLine, AnImportIsRefusedWithItsReasonAndNothingChanges) {
    const auto save = dir_ / "save.db";
    const std::string settings = "--settings " + (dir_ / "none.toml").string() + " ";
    ASSERT_EQ(runGame(headless("--store " + save.string()), "record money 5\n").status, 0);
    const auto newer = dir_ / "newer.db";
    // A real save made by the store, so that the row of kind 3 added below is the only thing that
    // sets it apart from one that could be imported.
    Store::open(newer)->setInt("LEVEL", 2);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES('MONEY', 3, 1, NULL)", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::ofstream(dir_ / "words.db") << "these are words, not a save";
    struct Refusal {
        std::string file;
        std::string reason;
    };
    // Each file fails for a different reason. none.toml is the empty settings file: SQLite opens
    // an empty file as a database without tables, so the complaint is about the missing table and
    // not about the format, as it is for words.db.
    for (const Refusal& refusal :
         {Refusal{"missing.db", "no such file"}, Refusal{"words.db", "file is not a database"},
          Refusal{"none.toml", "no table of the game"},
          Refusal{"newer.db", "a newer version of the game wrote it"},
          Refusal{"save.db", "the save itself"}}) {
        const ProcessResult run = runGame(settings + "import --store " + save.string() + " " +
                                          (dir_ / refusal.file).string());
        EXPECT_EQ(run.status, 2) << refusal.file << ": " << run.output;
        EXPECT_NE(run.output.find(refusal.reason), std::string::npos)
            << refusal.file << ": " << run.output;
    }
    // A refused import must stop before it sets the current save aside.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "save.db.before-import-1"));
    // A store path that does not exist is an error for an export, although a game started on such
    // a path would create the save.
    const ProcessResult none = runGame(settings + "export --store " + (dir_ / "none.db").string() +
                                       " " + (dir_ / "copy.db").string());
    EXPECT_EQ(none.status, 2) << none.output;
    EXPECT_NE(none.output.find("there is no save"), std::string::npos) << none.output;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.db")) << "no save is made to export it";

    // Another copy playing the save holds it: neither an export nor an import may go on.
    auto playing = Store::open(save);
    // The import's source is the lock's name, not a save, yet the message must be that the save is
    // in use: the hold on the save comes before any complaint about the source.
    for (const std::string& command :
         {"export --store " + save.string() + " " + (dir_ / "copy.db").string(),
          "import --store " + save.string() + " " + (dir_ / "save.db.lock").string()}) {
        const ProcessResult run = runGame(settings + command);
        EXPECT_EQ(run.status, 2) << command << ": " << run.output;
        EXPECT_NE(run.output.find("in use by another copy"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "copy.db"));
    // Released first, or the game started next would itself be refused. The 5 it finds is the
    // amount from before all the refusals.
    playing.reset();
    const ProcessResult run =
        runGame(headless("--store " + save.string()), "expectkey MONEY ^int:5$\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(CommandLine, ASaveFileKeepsTheGameAcrossRuns) {
    const auto save = dir_ / "save.db";
    // The first run turns the sound off and checks the label. The second is a new process, so the
    // 0 it prints can only have come from the file.
    ProcessResult run = runGame(headless("--store " + save.string()),
                                "click settings_but\nclick sound_toggle\nexpect sound_txt 关\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The key command prints a stored value with its type, as in PLAYTIMES=int:100, while
    // expectkey checks the part after the equals sign against a pattern.
    run = runGame(headless("--store " + save.string()), "key SETTINGS_SOUND_ON\nkey PLAYTIMES\n");
    EXPECT_NE(run.output.find("SETTINGS_SOUND_ON=int:0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PLAYTIMES=int:100"), std::string::npos) << run.output;
}

TEST_F(CommandLine, EnergyComesBackWhileTheGameWasClosed) {
    const auto save = dir_ / "save.db";
    {
        // The state a run leaves behind: energy spent, the regeneration mark at 08:00.
        auto store = Store::open(save);
        // 40 leaves room below the maximum of 100, so the 20 points gained are not cut short by
        // it.
        store->setInt("PLAYTIMES", 40);
        ManualDeviceClock clock;
        store->setString("UISETER_PREGAMETTIME",
                         StoredTimestamp::encode(DateTime(2027, 1, 5, 8, 0, 0), clock));
        store->commit();
    }
    // An hour later by the network clock: 3600 s / 180 s = 20 points.
    const ProcessResult run = runGame(headless("--store " + save.string()),
                                      "clock 2027-01-05T09:00:00+08:00\n"
                                      "expect playtimes_txt ^精力40/100$\n"
                                      "wait 3\n"
                                      "expect playtimes_txt ^精力60/100$\n"
                                      "expect show_Text 2027-01-05 09:00\n");
    // Right after the start the label still shows the stored 40. Only after the wait, when the
    // clock has answered, does it show 40 + 20 = 60, so the energy is not granted from the save
    // alone.
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(CommandLine, EnergySpentOnTheDiceComesBackAfterARestart) {
    const auto save = dir_ / "save.db";
    // The clock is given time to answer before the energy is set to 50, and one roll then costs
    // one point, which leaves 49 for the next run to start from.
    ProcessResult run = runGame(headless("--store " + save.string()),
                                "clock 2027-01-05T08:00:00+08:00\n"
                                "wait 2\n"
                                "record playtimes 50\n"
                                "roll 3\n"
                                "wait 4\n"
                                "expect playtimes_txt ^精力49/100$\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Closed for sixteen minutes: five whole intervals of 180 s, the rest dropped.
    run = runGame(headless("--store " + save.string()),
                  "clock 2027-01-05T08:16:00+08:00\n"
                  "expect playtimes_txt ^精力49/100$\n"
                  "wait 3\n"
                  "expect playtimes_txt ^精力54/100$\n");
    // 16 minutes are 960 s, and 960 / 180 is 5 with 60 s over, so the label goes from 49 to 54.
    EXPECT_EQ(run.status, 0) << run.output;
}

namespace {

// A service started with these arguments, and the first line it printed (its address);
// the caller ends it. The process id is negative when it could not be started.
struct Serving {
    pid_t child;
    std::string firstLine;
};

// Runs the game without a shell between, so the process id is the game's own and a signal sent to
// it reaches the game. The caller must also wait for the process, or it stays behind as a zombie.
Serving startServing(std::vector<const char*> args) {
    int out[2];
    if (::pipe(out) != 0) {
        return {-1, ""};
    }
    // execv wants the program's path first and a null pointer last. The list is finished before
    // the fork, so the child has nothing left to allocate before it becomes the game.
    args.insert(args.begin(), HERODICE_BINARY);
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::execv(HERODICE_BINARY, const_cast<char* const*>(args.data()));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c = 0;
    // Blocks until the service has printed its line, which also tells the caller that it is
    // listening. A service that ends early closes the pipe and so ends the loop; this works only
    // because the parent has closed its own copy of the writing end above.
    while (child > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    ::close(out[0]);
    return {child, line};
}

}  // namespace

TEST_F(CommandLine, TheTimeServiceCommandAnswersUntilStopped) {
    // Port 0 lets the system pick a free port, so tests running side by side do not collide. The
    // number chosen is known only from the printed line.
    const auto [child, line] = startServing({"timeservice", "--port", "0"});
    ASSERT_GE(child, 0);
    // The port follows the last colon; a search from the front could stop at the one in "http:".
    const std::size_t colon = line.rfind(':');
    ASSERT_NE(colon, std::string::npos) << line;
    const std::string url =
        "http://127.0.0.1:" + line.substr(colon + 1) + std::string(TimeService::kPath) + "?a=1";

    HttpClient client;
    std::optional<HttpResponse> reply;
    ASSERT_TRUE(client.get(url, [&](const HttpResponse& r) { reply = r; }));
    // Waits three seconds at most, so a service that does not answer fails the test instead of
    // blocking it.
    client.waitForNewReplies(std::chrono::seconds(3));
    client.poll();
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);

    // The reply is checked only after the service was stopped and waited for, because a failed
    // assertion leaves the test at once and would skip that.
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->ok) << reply->error;
    EXPECT_TRUE(parseTimeReply(reply->body).has_value()) << reply->body;
    // SIGTERM ends a process by signal unless it is handled, and WIFEXITED would then be false.
    // The service must therefore catch it and return 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(CommandLine, ServeAnswersThePageAndTheClockOnOneAddressUntilInterrupted) {
    const WebBuildFolder web("cli");
    const auto [child, line] = startServing({"serve", "--port", "0", "--web", web.root().c_str()});
    ASSERT_GE(child, 0);
    const std::string prefix = "serving http://127.0.0.1:";
    // An assertion, because the address is cut out of this line by position, and back() below
    // needs a line that is not empty.
    ASSERT_EQ(line.substr(0, prefix.size()), prefix) << line;
    ASSERT_EQ(line.back(), '/') << line;
    // Only the leading word is cut off, so the origin keeps its closing slash.
    const std::string origin = line.substr(std::string("serving ").size());

    HttpClient client;
    std::optional<HttpResponse> page;
    std::optional<HttpResponse> time;
    ASSERT_TRUE(client.get(origin, [&](const HttpResponse& r) { page = r; }));
    // The path begins with a slash and the origin ends with one, so the first character of the
    // path is dropped to leave a single slash between them.
    ASSERT_TRUE(client.get(origin + std::string(TimeService::kPath).substr(1) + "?a=1",
                           [&](const HttpResponse& r) { time = r; }));
    // The two replies may arrive at different times, so one wait is not enough. The loop ends as
    // soon as both are there, or after 30 waits of at most 100 ms, about three seconds.
    for (int i = 0; i < 30 && (!page || !time); ++i) {
        client.waitForNewReplies(std::chrono::milliseconds(100));
        client.poll();
    }
    ::kill(child, SIGINT);
    // SIGINT is what Ctrl+C sends in a terminal. As with the time service, it must lead to an
    // ordinary exit with status 0.
    int status = 0;
    ::waitpid(child, &status, 0);

    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->ok) << page->error;
    EXPECT_EQ(page->body, WebBuildFolder::kIndex);
    ASSERT_TRUE(time.has_value());
    EXPECT_TRUE(time->ok) << time->error;
    EXPECT_TRUE(parseTimeReply(time->body).has_value()) << time->body;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(CommandLine, ServeWithoutABrowserBuildOrWithABadAddressIsRefused) {
    // The folder exists but is empty, so the refusal is about the missing page. The message must
    // also name --web, the flag that would point to another folder.
    std::filesystem::create_directories(dir_ / "empty");
    const ProcessResult noPage = runGame("serve --port 0 --web " + (dir_ / "empty").string());
    EXPECT_EQ(noPage.status, 2) << noPage.output;
    EXPECT_NE(noPage.output.find("no index.html"), std::string::npos) << noPage.output;
    EXPECT_NE(noPage.output.find("--web"), std::string::npos) << noPage.output;

    // A valid web folder this time, so only the address can be the reason for the refusal. None of
    // the three is a full dotted IPv4 address: one is a number short, one is a name and one is
    // IPv6.
    const WebBuildFolder web("cli-bind");
    for (const char* address : {"1.2.3", "localhost", "::1"}) {
        const ProcessResult bad =
            runGame("serve --port 0 --web " + web.root().string() + " --bind " + address);
        EXPECT_EQ(bad.status, 2) << address << ": " << bad.output;
    }
}

TEST_F(CommandLine, TheReleaseSwitchHidesTheDeveloperPanel) {
    // The same script serves both runs, so the setting alone makes the difference. The wait comes
    // first, so the button is looked for only after the game has had a second to run.
    const std::string open = "wait 1\nclick test_but\nexpect test_panel_title 开发者测试面板\n";
    ProcessResult run = runGame(headless(), open);
    EXPECT_EQ(run.status, 0) << "not public by default: " << run.output;

    const auto settings = dir_ / "public.toml";
    std::ofstream(settings) << "[release]\npublic = true\n";
    run = runGame("--settings " + settings.string() + " --headless --script -", open);
    // The status is 1 and not 2, because the settings and the script are both valid: it is the
    // click that fails while running, as the button is not there to be pressed.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no shown, interactable button named 'test_but'"), std::string::npos)
        << run.output;
}
