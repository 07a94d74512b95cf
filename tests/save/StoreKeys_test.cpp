// The store keys are the save's format: a session through every panel must leave exactly
// the keys, with the kinds, that saves on players' disks already hold.
#include <gtest/gtest.h>
#include <sqlite3.h>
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

#include "platform/Store.h"

namespace {

const std::filesystem::path kData = HERODICE_TEST_DATA;

// "KEY<TAB>int" or "KEY<TAB>str" for every key of the store file.
std::set<std::string> keysWithKinds(const std::filesystem::path& file) {
    std::set<std::string> names;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &select, nullptr), SQLITE_OK);
    while (sqlite3_step(select) == SQLITE_ROW) {
        names.insert(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);

    // The kinds as the store reads them back, not as its table happens to code them.
    const std::unique_ptr<Store> store = Store::open(file);
    std::set<std::string> lines;
    for (const std::string& name : names) {
        const std::optional<Store::Value> value = store->value(name);
        EXPECT_TRUE(value.has_value()) << name;
        const bool isInt = value && std::holds_alternative<std::int32_t>(*value);
        lines.insert(name + (isInt ? "\tint" : "\tstr"));
    }
    return lines;
}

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
    std::ofstream(dir / "none.toml");  // an empty settings file: the defaults
    ASSERT_EQ(runSession(dir / "save.db", dir / "none.toml"), 0)
        << "the session script failed: run it by hand with --headless --script";
    const std::set<std::string> written = keysWithKinds(dir / "save.db");
    std::filesystem::remove_all(dir);

    for (const std::string& line : golden) {
        EXPECT_TRUE(written.count(line)) << "not written, or of another kind: " << line;
    }
    for (const std::string& line : written) {
        EXPECT_TRUE(golden.count(line)) << "written but not in golden_keys.txt: " << line;
    }
}
