/*
 * Runs a candidate file through a chain of checks and returns at the first that fails: its path,
 * whether it is the current save, SQLite's integrity check, the columns of table kv, and last the
 * kind stored in its rows. Errors from opening and preparing go through failure(), which turns an
 * SQLite code into a verdict. The connection and statements sit in owning pointers, so an early
 * return releases them too.
 */
#include "engine/store/SaveFileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/store/StoreTable.h"

namespace {

using Verdict = SaveFileCheck::Verdict;
using Result = SaveFileCheck::Result;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Result verdict(Verdict kind, std::string detail) {
    return Result{kind, std::move(detail)};
}

std::string textOf(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL column gives a null pointer, which std::string must not be built from. The byte count
    // is asked for after the text, so it measures the converted form.
    return text == nullptr
               ? std::string()
               : std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// A failure to read is the file's damage when SQLite says so, else the file is unreadable.
Result failure(sqlite3* db, int rc) {
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    const std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return verdict(Verdict::Damaged, reason);
    }
    return verdict(Verdict::Unreadable, reason);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Compares the files themselves, not the spelling of the paths, so a link to the save counts
    // as the save. A failed comparison counts as different.
    return !b.empty() && std::filesystem::equivalent(a, b, error);
}

}  // namespace

SaveFileCheck::Result SaveFileCheck::examine(const std::filesystem::path& file,
                                             const std::filesystem::path& save,
                                             const Store::KeyFilter& usedKey) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return verdict(Verdict::Unreadable, std::filesystem::exists(file, error)
                                                ? "it is not a file"
                                                : "there is no such file");
    }
    if (sameFile(file, save)) {
        return verdict(Verdict::TheSaveItself, "it is the save itself");
    }
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails; it is owned before rc is looked at,
    // so it is closed and can still supply the error message.
    const Database db(opened);
    if (rc != SQLITE_OK) {
        return failure(db.get(), rc);
    }
    const auto prepare = [&db](const char* sql, Statement& into) {
        sqlite3_stmt* statement = nullptr;
        const int prepared = sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr);
        into.reset(statement);
        return prepared;
    };

    Statement integrity;
    if (const int prepared = prepare("PRAGMA integrity_check", integrity); prepared != SQLITE_OK) {
        return failure(db.get(), prepared);
    }
    const int step = sqlite3_step(integrity.get());
    if (step != SQLITE_ROW) {
        return failure(db.get(), step);
    }
    // A sound database answers with the single row "ok"; otherwise the first row already describes
    // a problem, so one step is enough.
    if (const std::string result = textOf(integrity.get(), 0); result != "ok") {
        return verdict(Verdict::Damaged, "integrity check: " + result);
    }

    Statement info;
    if (const int prepared = prepare("SELECT name FROM pragma_table_info('kv') ORDER BY cid", info);
        prepared != SQLITE_OK) {
        return failure(db.get(), prepared);
    }
    std::vector<std::string> columns;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        columns.push_back(textOf(info.get(), 0));
    }
    // A missing table yields no rows, hence the empty case below. Names must match in order and in
    // number: one extra column fails too.
    if (!std::equal(columns.begin(), columns.end(), storetable::kColumns.begin(),
                    storetable::kColumns.end())) {
        return verdict(Verdict::NotASave, columns.empty() ? "it holds no table of the game"
                                                          : "its table has other columns");
    }

    Statement kinds;
    if (const int prepared = prepare("SELECT key, kind FROM kv", kinds); prepared != SQLITE_OK) {
        return failure(db.get(), prepared);
    }
    while (sqlite3_step(kinds.get()) == SQLITE_ROW) {
        // The type is tested first because SQLite would convert a text such as "1" to the integer
        // 1 and let it pass as a kind.
        const bool known = sqlite3_column_type(kinds.get(), 1) == SQLITE_INTEGER &&
                           storetable::knownKind(sqlite3_column_int64(kinds.get(), 1));
        const std::string key = textOf(kinds.get(), 0);
        // An unknown kind under a key the filter does not claim is passed over, and an empty
        // filter claims none.
        if (!known && usedKey && usedKey(key)) {
            return verdict(Verdict::Newer, key);
        }
    }
    return {};
}
