/*
 * Gives a test a save.db in a temporary folder of its own, which it can open, close and open
 * again.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Store.h"

// A store file that outlives one fixture, for restarts.
class StoreFile {
public:
    explicit StoreFile(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("herodice-" + tag + "-" + std::to_string(::getpid()))) {
        // Starts empty even if an earlier run left a folder of the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~StoreFile() { std::filesystem::remove_all(dir_); }

    std::unique_ptr<Store> open() const { return Store::open(path()); }
    std::filesystem::path path() const { return dir_ / "save.db"; }

private:
    std::filesystem::path dir_;
};
