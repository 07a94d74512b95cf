/*
 * Both factories build a SqliteStore; the constructor chosen decides between a file and memory.
 */
#include "engine/store/Store.h"

#include "engine/store/SqliteStore.h"

std::unique_ptr<Store> Store::open(const std::filesystem::path& path, const KeyFilter& usedKey) {
    return std::make_unique<SqliteStore>(path, usedKey);
}

std::unique_ptr<Store> Store::inMemory() {
    return std::make_unique<SqliteStore>();
}
