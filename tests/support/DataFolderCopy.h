/*
 * Copies the game's data folder into a temporary one, lets a test read and rewrite files there by
 * line or as raw text, and deletes it when the object goes out of scope.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/TablesAtStart.h"

// A private copy of the game's data folder whose files a test may break.
class DataFolderCopy {
public:
    explicit DataFolderCopy(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("herodice-data-" + tag + "-" + std::to_string(::getpid()))) {
        // The tag separates copies within one process and the process id separates processes; a
        // folder left under the same name is removed before copying.
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(TablesAtStart::dataDir(), dir_,
                              std::filesystem::copy_options::recursive);
    }
    ~DataFolderCopy() { std::filesystem::remove_all(dir_); }

    const std::filesystem::path& dir() const { return dir_; }

    // The file's lines, without their line ends.
    std::vector<std::string> lines(const std::string& file) const {
        // A file that cannot be opened gives an empty list, not an error.
        std::ifstream in(dir_ / file);
        std::vector<std::string> read;
        for (std::string line; std::getline(in, line);) {
            read.push_back(line);
        }
        return read;
    }
    void write(const std::string& file, const std::vector<std::string>& lines,
               const std::string& lineEnd = "\n") const {
        // Binary mode writes `lineEnd` exactly as given on every platform. The last line gets one
        // too, so a file that ended without it gains one.
        std::ofstream out(dir_ / file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) {
            out << line << lineEnd;
        }
    }
    void writeText(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path dir_;
};
