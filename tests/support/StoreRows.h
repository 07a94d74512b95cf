#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/Store.h"

// Every row of a store file closed by its game: the keys from the file's table, the values
// and their kinds as the store reads them back.
inline std::map<std::string, Store::Value> storeRows(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    std::map<std::string, Store::Value> rows;
    const std::unique_ptr<Store> store = Store::open(file);
    for (const std::string& key : keys) {
        if (std::optional<Store::Value> value = store->value(key)) {
            rows.emplace(key, std::move(*value));
        }
    }
    return rows;
}
