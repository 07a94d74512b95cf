#pragma once

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/FileHandle.h"
#include "timeservice/TimeServiceLoop.h"

// The files of the browser build in one folder, answered as a browser asks for them. The
// path comes from outside, so it is decoded once and checked twice: a target with a bad
// escape, a NUL, a backslash or a ".." part is refused (400) before any file is touched,
// and the file opened must turn out to lie inside the folder, whatever links led there
// (404), and be a regular file (404: no directory is listed). "/" and a path ending in "/"
// serve that folder's index.html. Cache-Control says no-cache, so a new build reaches a
// browser whose service worker holds the old one; each file carries an ETag and its
// Last-Modified, so asking again costs a 304 when nothing changed.
//
// A file may have compressed copies beside it ("herodice.wasm.br", "herodice.wasm.gz", as
// scripts/web writes them): the one the browser accepts is sent with its Content-Encoding,
// but only while it is no older than its original and smaller than it, so a copy left
// from an earlier build is never served for a newer file.
class WebFiles {
public:
    // root must be an existing folder.
    explicit WebFiles(const std::filesystem::path& root);

    // GET and HEAD of a file; 405 for any other method.
    TimeServiceLoop::Reply answer(const TimeServiceRequest& request) const;

    // The target's path as the name of a file below the folder, "index.html" for a folder;
    // nullopt when it is malformed or tries to climb out.
    static std::optional<std::string> relativeFile(std::string_view target);
    // By the name's ending; application/octet-stream for any other.
    static std::string_view contentTypeOf(std::string_view fileName);

    enum class Coding { Identity, Brotli, Gzip };
    // Which of the codings available (besides identity, always there) a request with that
    // Accept-Encoding takes: the one it weighs highest, brotli before gzip on a tie, and
    // identity when it accepts neither.
    static Coding chosenCoding(std::string_view acceptEncoding, bool brotli, bool gzip);

private:
    struct OpenedFile {
        FileHandle file;
        struct stat status {};
    };

    // The regular file of that name below the folder, or nullopt.
    std::optional<OpenedFile> openInside(const std::string& relative) const;
    static bool unchangedFor(const TimeServiceRequest& request, const std::string& tag,
                             std::time_t modified);

    std::filesystem::path root_;
};
