/*
 * Judges a candidate save by a chain of tests that stops at the first failure: regular file,
 * read-only open, integrity check, then the columns of the store's table. The queries run through
 * rowsOf(), whose SQLite error codes verdictOf() turns into verdicts. Statements are finalized
 * inside rowsOf(), before examine() closes the database.
 */
#include "platform/SaveFileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoreSchema.h"

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A SQLite URI names the file; these characters would end or change its path.
std::string fileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            // For example '#' is 0x23 and becomes %23: the high four bits first, then the low
            // four.
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    // Immutable: no lock, no log and no shared index looked for or made beside the file.
    return uri + "?immutable=1";
}

SaveFileCheck::Verdict verdictOf(int rc) {
    // The low byte holds the primary result code, so an extended code such as SQLITE_CORRUPT_VTAB
    // (267) still counts as SQLITE_CORRUPT (11).
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return SaveFileCheck::Verdict::NotADatabase;
        case SQLITE_CORRUPT:
            return SaveFileCheck::Verdict::Damaged;
        default:
            return SaveFileCheck::Verdict::Unreadable;
    }
}

// The rows of the query's first column; the SQLite error code when it fails.
int rowsOf(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        // A NULL column yields a null pointer, which a std::string cannot be built from.
        rows.emplace_back(text != nullptr ? text : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SaveFileCheck::Verdict SaveFileCheck::examine(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Verdict::Unreadable;
    }
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(fileUri(file).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is taken over before the
    // check and closed either way.
    Database db(raw);
    if (opened != SQLITE_OK) {
        return verdictOf(opened);
    }
    std::vector<std::string> integrity;
    // Opening does not read the file's header yet, so a file that is no database is first noticed
    // here.
    if (const int rc = rowsOf(db.get(), "PRAGMA integrity_check", integrity); rc != SQLITE_OK) {
        return verdictOf(rc);
    }
    // A sound database answers with the single row "ok"; otherwise the rows describe the problems.
    if (integrity != std::vector<std::string>{"ok"}) {
        return Verdict::Damaged;
    }
    std::vector<std::string> columns;
    const std::string columnsQuery = "SELECT name FROM pragma_table_info('" +
                                     std::string(storeschema::kTable) + "') ORDER BY cid";
    if (const int rc = rowsOf(db.get(), columnsQuery.c_str(), columns); rc != SQLITE_OK) {
        return verdictOf(rc);
    }
    const auto& expected = storeschema::kColumns;
    // Names, number and order must all match; a missing table gives no rows and so ends as
    // NotASave.
    return std::equal(columns.begin(), columns.end(), expected.begin(), expected.end())
               ? Verdict::Save
               : Verdict::NotASave;
}
