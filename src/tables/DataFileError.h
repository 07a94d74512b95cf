#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A data file the game cannot start with: missing, or a line that does not fit its table.
// what() reads "file:line: what is wrong", the way compilers name a place in a file.
class DataFileError : public std::runtime_error {
public:
    DataFileError(const std::filesystem::path& file, int line, const std::string& problem)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + problem),
          file_(file),
          line_(line) {}

    const std::filesystem::path& file() const { return file_; }
    int line() const { return line_; }

private:
    std::filesystem::path file_;
    int line_;
};
