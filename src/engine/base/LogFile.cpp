/*
 * Appends stamped lines to a file and keeps a running byte count, so a write checks the limit
 * without asking the file system. reopen() takes the count from disk, write() adds to it, and
 * rotate() ends in reopen() to start it afresh.
 */
#include "engine/base/LogFile.h"

#include <ctime>
#include <system_error>

namespace {

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ ", &utc);
    return std::string(text, length);
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

std::unique_ptr<LogFile> LogFile::open(std::filesystem::path path, std::uintmax_t maxBytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::unique_ptr<LogFile> file(new LogFile(std::move(path), maxBytes));
    if (!file->reopen()) {
        return nullptr;
    }
    if (file->size_ >= maxBytes) {
        file->rotate();
    }
    return file->out_.is_open() ? std::move(file) : nullptr;
}

bool LogFile::reopen() {
    out_.close();
    out_.clear();
    out_.open(path_, std::ios::app | std::ios::binary);
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(path_, missing);
    size_ = missing ? 0 : size;
    return out_.is_open();
}

void LogFile::rotate() {
    out_.close();
    std::filesystem::path older = path_;
    older += ".1";
    std::error_code ignored;
    // If the rename fails, reopen() goes on appending to the same file at its real size, and the
    // next write tries again.
    std::filesystem::rename(path_, older, ignored);
    reopen();
}

void LogFile::write(std::string_view line) {
    if (!out_.is_open()) {
        return;
    }
    const std::string stamped = timeStamp() + std::string(line) + '\n';
    // An empty file takes a line of whatever length; rotating it would only replace the older log
    // with nothing.
    if (size_ > 0 && size_ + stamped.size() > maxBytes_) {
        rotate();
    }
    out_ << stamped;
    out_.flush();
    size_ += stamped.size();
}
