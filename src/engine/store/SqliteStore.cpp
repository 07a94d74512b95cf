#include "engine/store/SqliteStore.h"

#include "engine/base/Log.h"
#include "engine/store/StoreTable.h"
#include "engine/store/StoredRange.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using storetable::kIntKind;
using storetable::kStringKind;

// Raised while an existing file is examined, when it turns out not to be a store.
struct NotAStore {
    std::string reason;
};

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The text outlives the statement's step, so SQLite need not copy it.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// A kind as the row holds it, for the line that names it.
std::string kindText(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) {
        return "NULL";
    }
    return std::string(columnText(row, column));
}

// So a rename that follows cannot put an empty or partial file under the new name.
bool flushToDisk(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(const std::filesystem::path& path, KeyFilter usedKey)
    : path_(path), usedKey_(std::move(usedKey)) {
    if (path_.empty()) {
        throw StoreError("cannot open a store without a path");
    }
    openFile();
}

SqliteStore::SqliteStore() {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    check(rc);
    configure();
}

SqliteStore::~SqliteStore() {
    commitAll();
    checkpoint();
}

std::int32_t SqliteStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::optional<Store::Value> SqliteStore::value(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> SqliteStore::keys() const {
    std::vector<std::string> all;
    all.reserve(values_.size());
    for (const auto& entry : values_) {
        all.push_back(entry.first);
    }
    return all;
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(defaultValue);
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool SqliteStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

// Setters that leave the value as it was record no change: properties are often
// written every frame, and a frame that changed nothing must not touch the file.
void SqliteStore::setInt(std::string_view key, std::int32_t value) {
    if (putInt(key, value)) {
        markChanged(key);
    }
}

void SqliteStore::setIntQuietly(std::string_view key, std::int32_t value) {
    if (putInt(key, value)) {
        markQuietlyChanged(key);
    }
}

void SqliteStore::setStringQuietly(std::string_view key, std::string_view value) {
    if (putString(key, value)) {
        markQuietlyChanged(key);
    }
}

void SqliteStore::markQuietlyChanged(std::string_view key) {
    if (path_.empty()) {
        keepsUnreadRow(key);
        return;
    }
    if (!changedKeys_.contains(key) && !quietKeys_.contains(key) && !keepsUnreadRow(key)) {
        quietKeys_.emplace(key);
    }
}

bool SqliteStore::putInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        return true;
    }
    const auto* old = std::get_if<std::int32_t>(&it->second);
    if (old != nullptr && *old == value) {
        return false;
    }
    it->second = value;
    return true;
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    if (putString(key, value)) {
        markChanged(key);
    }
}

bool SqliteStore::putString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* old = std::get_if<std::string>(&it->second)) {
        if (*old == value) {
            return false;
        }
        old->assign(value);
    } else {
        it->second = std::string(value);
    }
    return true;
}

void SqliteStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    markChanged(key);
}

void SqliteStore::deleteAll() {
    values_.clear();
    changedKeys_.clear();
    quietKeys_.clear();
    unreadKeys_.clear();
    clearOnCommit_ = true;
}

// A store in memory has no disk to reach: its database only serves an export or an
// import, which write what is pending first.
void SqliteStore::commitAll() {
    if (!path_.empty()) {
        writeAllPending();
    }
}

void SqliteStore::commit() {
    if (!path_.empty()) {
        writePending();
    }
}

void SqliteStore::writeAllPending() {
    if (path_.empty()) {
        markEveryRowChanged();
    }
    changedKeys_.merge(quietKeys_);
    quietKeys_.clear();
    writePending();
}

void SqliteStore::markEveryRowChanged() {
    Statement rows = prepare("SELECT key FROM kv");
    while (check(sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string_view key = columnText(rows.get(), 0);
        if (!unreadKeys_.contains(key)) {
            changedKeys_.emplace(key);
        }
    }
    for (const auto& entry : values_) {
        if (!unreadKeys_.contains(entry.first)) {
            changedKeys_.insert(entry.first);
        }
    }
}

void SqliteStore::writePending() {
    if (!clearOnCommit_ && changedKeys_.empty()) {
        return;
    }
    // A transaction is paid for anyway: the quiet changes go with it.
    changedKeys_.merge(quietKeys_);
    quietKeys_.clear();
    if (writeChanges()) {
        changedKeys_.clear();
        clearOnCommit_ = false;
        commitFailing_ = false;
        uncheckpointed_ = true;
        return;
    }
    // The changes stay queued and the next commit writes them again; the disk may
    // only be full or briefly locked.
    const std::string reason = sqlite3_errmsg(db_.get());
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        run(rollback_.get());
    }
    if (!commitFailing_) {
        Log::write("store " + path_.string() + ": cannot save (" + reason +
                   "); the changes are kept and saved again at the next commit");
    }
    commitFailing_ = true;
}

void SqliteStore::checkpoint() {
    if (!uncheckpointed_ || path_.empty()) {
        return;
    }
    int logFrames = 0;
    int checkpointedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             &logFrames, &checkpointedFrames);
    // On failure the log still holds every change; the next idle moment tries again.
    if (rc == SQLITE_OK && checkpointedFrames == logFrames) {
        uncheckpointed_ = false;
        logPages_ = 0;  // the next commit writes the log from its start again
        ++fileWrites_;
    }
}

void SqliteStore::exportTo(const std::filesystem::path& to) {
    writeAllPending();
    const std::string failure = "cannot export the save to " + to.string() + ": ";
    if (commitFailing_) {
        throw StoreError(failure + "its last changes are not saved yet");
    }
    // Written under another name and renamed once whole: the name never holds half a save.
    const std::filesystem::path part = withSuffix(to, ".part");
    std::error_code error;
    std::filesystem::remove(part, error);
    Statement vacuum = prepareQuietly("VACUUM INTO ?1");
    const std::string partName = part.string();
    if (vacuum) {
        bindText(vacuum.get(), 1, partName);
    }
    if (!vacuum || sqlite3_step(vacuum.get()) != SQLITE_DONE) {
        const std::string reason = sqlite3_errmsg(db_.get());
        std::filesystem::remove(part, error);
        throw StoreError(failure + reason);
    }
    if (!flushToDisk(part)) {
        std::filesystem::remove(part, error);
        throw StoreError(failure + "cannot write it to the disk");
    }
    std::filesystem::rename(part, to, error);
    if (error) {
        std::filesystem::remove(part, error);
        throw StoreError(failure + error.message());
    }
}

void SqliteStore::replaceWith(const std::filesystem::path& from) {
    writeAllPending();
    const std::string failure = "cannot import " + from.string() + ": ";
    Statement attach = prepareQuietly("ATTACH DATABASE ?1 AS incoming");
    const std::string fromName = from.string();
    if (attach) {
        bindText(attach.get(), 1, fromName);
    }
    if (!attach || sqlite3_step(attach.get()) != SQLITE_DONE) {
        throw StoreError(failure + sqlite3_errmsg(db_.get()));
    }
    bool copied = false;
    std::string reason;
    {
        // Prepared once the file is attached: its table must be known by then. A file that
        // changed since its check fails here, and the save keeps its rows.
        Statement copy = prepareQuietly(
            "INSERT INTO kv(key, kind, int_value, text_value) "
            "SELECT key, kind, int_value, text_value FROM incoming.kv");
        copied = copy && run(begin_.get()) && run(deleteAll_.get()) && run(copy.get()) &&
                 run(commit_.get());
        if (!copied) {
            reason = sqlite3_errmsg(db_.get());
            if (sqlite3_get_autocommit(db_.get()) == 0) {
                run(rollback_.get());
            }
        }
    }
    exec("DETACH DATABASE incoming");
    if (!copied) {
        throw StoreError(failure + reason);
    }
    changedKeys_.clear();
    quietKeys_.clear();
    clearOnCommit_ = false;
    uncheckpointed_ = true;
    loadValues();
}

void SqliteStore::openFile() {
    std::error_code error;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), error);
        if (error) {
            fail("cannot create its directory: " + error.message());
        }
    }
    // Before anything reads the file: a second copy must not even move it aside.
    lock_ = std::make_unique<SaveLock>(path_);
    const bool exists = std::filesystem::exists(lock_->file(), error);
    if (error) {
        fail(error.message());
    }
    if (exists) {
        try {
            openExisting();
            proveWritable();
            return;
        } catch (const NotAStore& notAStore) {
            moveAside(notAStore.reason);
        }
    }
    try {
        openDatabase(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        configure();
        proveWritable();
    } catch (const NotAStore& notAStore) {
        fail(notAStore.reason);
    }
}

// A save that cannot be written would let the player play on and keep nothing, so it is
// refused now, as an unwritable folder is. An empty transaction writes no byte.
void SqliteStore::proveWritable() {
    if (!run(begin_.get())) {
        fail(std::string("cannot write to it (") + sqlite3_errmsg(db_.get()) + ")");
    }
    run(commit_.get());
}

void SqliteStore::openExisting() {
    openDatabase(SQLITE_OPEN_READWRITE);
    // Nothing may be written to a file before it is known to be ours, not even the
    // checkpoint SQLite makes when the last connection closes.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const std::string result = queryText("PRAGMA quick_check"); result != "ok") {
        throw NotAStore{"integrity check: " + result};
    }
    if (hasStoreTable()) {
        loadValues();
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    configure();
}

void SqliteStore::openDatabase(int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(lock_->file().string().c_str(), &db, flags, nullptr);
    db_.reset(db);
    check(rc);
    lock_->holdFile();  // a fresh file exists only now
    // The save lock already keeps every other copy of the game out, so SQLite may take
    // its file locks once and keep the log's index in this process's memory: no lock
    // calls for each commit and no shared-memory file. Set before the first read, or
    // SQLite has already mapped the shared index.
    exec("PRAGMA locking_mode=EXCLUSIVE");
    // SQLite quietly falls back to reading a file it may not write.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        fail("the file is read-only");
    }
}

bool SqliteStore::hasStoreTable() {
    std::vector<std::string> columns;
    Statement info = prepare("SELECT name FROM pragma_table_info('kv') ORDER BY cid");
    while (check(sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.emplace_back(columnText(info.get(), 0));
    }
    if (columns.empty()) {
        // An empty database (a zero-length file too) becomes a store.
        if (queryText("SELECT count(*) FROM sqlite_master") != "0") {
            throw NotAStore{"it holds other tables and no store table"};
        }
        return false;
    }
    if (!std::equal(columns.begin(), columns.end(), storetable::kColumns.begin(),
                    storetable::kColumns.end())) {
        throw NotAStore{"its store table has other columns"};
    }
    return true;
}

void SqliteStore::loadValues() {
    Statement select = prepare("SELECT key, kind, int_value, text_value FROM kv");
    sqlite3_stmt* row = select.get();
    // Filled apart, so a file that fails half-way leaves nothing behind in a fresh store.
    Values loaded;
    std::map<std::string, bool, std::less<>> unread;
    correctedKeys_.clear();
    int empty = 0;
    while (check(sqlite3_step(row)) == SQLITE_ROW) {
        const std::string_view key = columnText(row, 0);
        const bool known = sqlite3_column_type(row, 1) == SQLITE_INTEGER &&
                           storetable::knownKind(sqlite3_column_int64(row, 1));
        if (!known) {
            if (usedKey_ && usedKey_(key)) {
                throw NewerSaveError(
                    "the save " + path_.string() + " was written by a newer version of the game: " +
                        std::string(key) + " holds a value of kind " + kindText(row, 1) +
                        ", which this version cannot read; the save is "
                        "left as it is",
                    std::string(key));
            }
            unread.emplace(key, false);
            continue;
        }
        std::optional<Value> value =
            sqlite3_column_int64(row, 1) == kIntKind ? readNumber(row, key) : readText(row);
        if (value) {
            loaded.emplace(key, std::move(*value));
        } else {
            ++empty;
        }
    }
    // Rows this build cannot read stay in the file untouched until deleteAll().
    if (!unread.empty()) {
        Log::write("store " + path_.string() + ": skipped " + std::to_string(unread.size()) +
                   " values of an unknown kind");
    }
    if (empty > 0) {
        Log::write("store " + path_.string() + ": " + std::to_string(empty) +
                   " rows hold no value of their kind; they read as absent");
    }
    values_ = std::move(loaded);
    unreadKeys_ = std::move(unread);
    for (const std::string& key : correctedKeys_) {
        markChanged(key);
    }
}

// An integer of any size, or a real, is a number: one beyond 32 bits becomes the nearest
// that fits, as an owner's range would make it, so the game's changes to it are kept.
// A text is kept as it is, for the owner's range to correct when it reads it.
std::optional<Store::Value> SqliteStore::readNumber(sqlite3_stmt* row, std::string_view key) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER: {
            const std::int64_t number = sqlite3_column_int64(row, 2);
            const auto corrected = static_cast<std::int32_t>(std::clamp(number, kLow, kHigh));
            if (corrected != number) {
                StoredRange::logCorrection(key, StoredRange::outside(number, kLow, kHigh),
                                           corrected);
                correctedKeys_.emplace_back(key);
            }
            return corrected;
        }
        case SQLITE_FLOAT: {
            // SQLite stores no NaN, so every real here has a nearest integer.
            const double number = sqlite3_column_double(row, 2);
            const auto corrected = static_cast<std::int32_t>(std::clamp(
                std::trunc(number), static_cast<double>(kLow), static_cast<double>(kHigh)));
            if (corrected != number) {
                StoredRange::logCorrection(
                    key, std::string(columnText(row, 2)) + ", not a 32-bit integer", corrected);
                correctedKeys_.emplace_back(key);
            }
            return corrected;
        }
        case SQLITE_TEXT:
            return std::string(columnText(row, 2));
        default:
            return std::nullopt;
    }
}

std::optional<Store::Value> SqliteStore::readText(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 3) == SQLITE_NULL) {
        return std::nullopt;
    }
    // A number or a blob there reads as SQLite gives it as text.
    return std::string(columnText(row, 3));
}

void SqliteStore::configure() {
    if (!path_.empty()) {
        // Every commit copies each page it changed into the log, and a save is about a
        // hundred short values: small pages write a quarter of the bytes. Only a new file
        // takes the size; an existing one keeps its own.
        exec("PRAGMA page_size=1024");
        if (queryText("PRAGMA journal_mode=WAL") != "wal") {
            fail("cannot switch it to a write-ahead log");
        }
    }
    // A process crash loses nothing in WAL mode with synchronous=NORMAL; only a power
    // cut may lose the last commits, never half of one. Automatic checkpoints cost
    // 8-11 ms inside a frame, so checkpoint() runs them when the game is idle.
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA wal_autocheckpoint=0");
    if (!path_.empty()) {
        // A burst of writes may grow the log; after the next checkpoint it shrinks back.
        exec("PRAGMA journal_size_limit=4194304");
        pageBytes_ = static_cast<std::uint64_t>(std::stoll(queryText("PRAGMA page_size")));
        sqlite3_wal_hook(
            db_.get(),
            [](void* self, sqlite3*, const char*, int pages) {
                auto* store = static_cast<SqliteStore*>(self);
                store->logPages_ = static_cast<std::uint64_t>(pages);
                ++store->fileWrites_;
                return SQLITE_OK;
            },
            this);
    }
    exec(storetable::kCreate);
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
    upsert_ = prepare(
        "INSERT OR REPLACE INTO kv(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
    delete_ = prepare("DELETE FROM kv WHERE key = ?1");
    deleteAll_ = prepare("DELETE FROM kv");
}

void SqliteStore::moveAside(const std::string& reason) {
    closeDatabase();
    const std::filesystem::path& file = lock_->file();
    std::filesystem::path target;
    std::error_code error;
    for (int n = 1;; ++n) {
        target = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            break;
        }
    }
    std::filesystem::rename(file, target, error);
    if (error) {
        fail("it is not a valid store (" + reason +
             ") and cannot be moved aside: " + error.message());
    }
    // A log left beside the old file belongs to it; a fresh file must not replay it.
    for (const std::string_view suffix : {"-wal", "-shm"}) {
        const std::filesystem::path from = withSuffix(file, suffix);
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, withSuffix(target, suffix), error);
            if (error) {
                fail("cannot move " + from.string() + " aside: " + error.message());
            }
        }
    }
    movedAside_ = target;
    Log::write("store " + path_.string() + " is not a valid store (" + reason + "); moved it to " +
               target.string() + " and started a fresh one");
}

void SqliteStore::closeDatabase() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
}

// In memory nothing is tracked as it changes: an export writes every row anew.
void SqliteStore::markChanged(std::string_view key) {
    if (keepsUnreadRow(key) || path_.empty()) {
        return;
    }
    if (const auto quiet = quietKeys_.find(key); quiet != quietKeys_.end()) {
        quietKeys_.erase(quiet);
    }
    if (!changedKeys_.contains(key)) {
        changedKeys_.emplace(key);
    }
}

bool SqliteStore::keepsUnreadRow(std::string_view key) {
    const auto it = unreadKeys_.find(key);
    if (it == unreadKeys_.end()) {
        return false;
    }
    if (!it->second) {
        it->second = true;
        Log::write("store " + path_.string() + ": " + std::string(key) +
                   " holds a value of a kind this build cannot read; it is kept and not "
                   "overwritten");
    }
    return true;
}

bool SqliteStore::writeChanges() {
    if (!run(begin_.get())) {
        return false;
    }
    if (clearOnCommit_ && !run(deleteAll_.get())) {
        return false;
    }
    for (const std::string& key : changedKeys_) {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            bindText(delete_.get(), 1, key);
            if (!run(delete_.get())) {
                return false;
            }
            continue;
        }
        bindText(upsert_.get(), 1, key);
        if (const auto* number = std::get_if<std::int32_t>(&it->second)) {
            sqlite3_bind_int(upsert_.get(), 2, kIntKind);
            sqlite3_bind_int(upsert_.get(), 3, *number);
            sqlite3_bind_null(upsert_.get(), 4);
        } else {
            sqlite3_bind_int(upsert_.get(), 2, kStringKind);
            sqlite3_bind_null(upsert_.get(), 3);
            bindText(upsert_.get(), 4, std::get<std::string>(it->second));
        }
        if (!run(upsert_.get())) {
            return false;
        }
    }
    return run(commit_.get());
}

bool SqliteStore::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

void SqliteStore::exec(const char* sql) {
    Statement statement = prepare(sql);
    while (check(sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
}

std::string SqliteStore::queryText(const char* sql) {
    Statement statement = prepare(sql);
    if (check(sqlite3_step(statement.get())) != SQLITE_ROW) {
        return {};
    }
    return std::string(columnText(statement.get(), 0));
}

SqliteStore::Statement SqliteStore::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    Statement result(statement);
    check(rc);
    return result;
}

SqliteStore::Statement SqliteStore::prepareQuietly(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
}

int SqliteStore::check(int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) {
        return rc;
    }
    std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    if (isCorruption(rc)) {
        throw NotAStore{std::move(reason)};
    }
    // Another program holding the file: the store takes its locks at the first read.
    if ((rc & 0xff) == SQLITE_BUSY) {
        fail("cannot write to it (" + reason + ")");
    }
    fail(reason);
}

void SqliteStore::fail(const std::string& reason) const {
    const std::string name = path_.empty() ? "in memory" : path_.string();
    throw StoreError("cannot open the store " + name + ": " + reason);
}
