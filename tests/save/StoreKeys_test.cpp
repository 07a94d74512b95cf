// The store keys are the save's format: a session through every panel must leave exactly
// the keys, with the kinds, that saves on players' disks already hold.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "support/StoreRows.h"

namespace {

const std::filesystem::path kData = HERODICE_TEST_DATA;

// "KEY<TAB>int" or "KEY<TAB>str" for every key of the store file.
std::set<std::string> keysWithKinds(const std::filesystem::path& file) {
    std::set<std::string> lines;
    for (const auto& [key, value] : storeRows(file)) {
        lines.insert(key + (std::holds_alternative<std::int32_t>(value) ? "\tint" : "\tstr"));
    }
    return lines;
}

// Blank lines and those starting with # are left out. The others are kept whole and must match
// keysWithKinds() exactly, tab included.
std::set<std::string> goldenKeys() {
    std::set<std::string> lines;
    std::ifstream in(kData / "golden_keys.txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.insert(line);
        }
    }
    return lines;
}

// Plays the script in a separate process, which has ended by the time the store file is read.
// Returns its exit status, or -1 if it did not exit normally, so only 0 means that the session ran
// through.
int runSession(const std::filesystem::path& store, const std::filesystem::path& settings) {
    const std::string command = std::string(HERODICE_BINARY) + " --settings " + settings.string() +
                                " --headless --store '" + store.string() + "' --script " +
                                (kData / "every_panel_session.txt").string() + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(StoreKeys, SessionThroughEveryPanelLeavesExactlyTheGoldenKeys) {
    const std::set<std::string> golden = goldenKeys();
    ASSERT_FALSE(golden.empty()) << "the golden list did not load";

    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("herodice-golden-keys-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which leaves the empty file
    // closed before the game reads it.
    std::ofstream(dir / "none.toml");  // an empty settings file: the defaults
    ASSERT_EQ(runSession(dir / "save.db", dir / "none.toml"), 0)
        << "the session script failed: run it by hand with --headless --script";
    const std::set<std::string> written = keysWithKinds(dir / "save.db");
    std::filesystem::remove_all(dir);

    // Two passes, so that a failure names the key and the direction. If the list has MONEY as int
    // and the session wrote it as str, the first loop reports the int line as missing and the
    // second reports the str line as extra.
    for (const std::string& line : golden) {
        EXPECT_TRUE(written.count(line)) << "not written, or of another kind: " << line;
    }
    for (const std::string& line : written) {
        EXPECT_TRUE(golden.count(line)) << "written but not in golden_keys.txt: " << line;
    }
}
