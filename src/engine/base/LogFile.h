#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

// The log kept on disk for a player who never sees the terminal. It stays small: past
// `maxBytes` the file is renamed to "<name>.1" (replacing the older one) and begun anew,
// so the two together never hold much more than twice that.
class LogFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 256 * 1024;

    // Creates the folder if needed; null when the file cannot be opened for writing.
    static std::unique_ptr<LogFile> open(std::filesystem::path path,
                                         std::uintmax_t maxBytes = kDefaultMaxBytes);

    // Writes the line after a UTC time stamp.
    void write(std::string_view line);

    const std::filesystem::path& path() const { return path_; }

private:
    LogFile(std::filesystem::path path, std::uintmax_t maxBytes);
    bool reopen();
    void rotate();

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};
