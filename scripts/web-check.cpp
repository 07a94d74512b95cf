// Runs the engine's store and regular expressions as the browser build compiles them, under
// node: the SQLite file on emscripten's file system, and ICU with its trimmed data. Each
// pattern below needs one item of that data; a missing item fails to compile.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/text/Regex.h"
#include "engine/store/SqliteStore.h"

namespace {

int failures = 0;

void expect(bool held, std::string_view what) {
    std::printf("%s %.*s\n", held ? "ok  " : "FAIL", static_cast<int>(what.size()), what.data());
    failures += held ? 0 : 1;
}

void checkRegularExpressions() {
    expect(Regex::group("等级12 金币300", "金币(\\d+)", 1) == "300", "a group after Chinese text");
    expect(Regex::group("等级12", "(?<=等级)\\d+", 0) == "12", "a lookbehind");
    expect(Regex::find("（1）", "\\）"), "an escaped full-width bracket");
    expect(Regex::utf16Length("金币😀") == 4, "UTF-16 length with a surrogate pair");
    expect(Regex::group("e\u0301x", "^\\X", 0) == "e\u0301", "\\X: character break rules");
    expect(Regex::group("bab", "\\N{LATIN SMALL LETTER A}", 0) == "a", "\\N: character names");
    expect(Regex::group("a😀b", "\\p{Emoji_Presentation}", 0) == "😀", "\\p: emoji properties");
    expect(Regex::compiles("\\p{InPC=Top}"), "\\p: layout properties");
}

void checkStore() {
    const std::filesystem::path save = "/check/store.db";
    std::filesystem::create_directories(save.parent_path());
    {
        SqliteStore store(save);
        store.setInt("MONEY", 300);
        store.setString("PROESS_TEXT", "勇者出发了");
        store.commit();
    }
    {
        SqliteStore store(save);
        expect(store.getInt("MONEY") == 300, "a number survives closing the store");
        expect(store.getString("PROESS_TEXT") == "勇者出发了", "a text survives closing the store");
    }

    const std::filesystem::path broken = "/check/broken.db";
    std::ofstream(broken) << std::string(4096, 'x');
    SqliteStore store(broken);
    expect(store.movedAside().has_value() && !store.hasKey("MONEY"),
           "a file that is no store is moved aside and a new one begun");
}

}  // namespace

int main() {
    try {
        checkRegularExpressions();
        checkStore();
    } catch (const std::exception& error) {
        std::printf("FAIL %s\n", error.what());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
