#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "timeservice/TimeServiceLoop.h"

// The files of the browser build in one folder, answered as a browser asks for them. The
// path comes from outside, so it is decoded once and checked twice: a target with a bad
// escape, a NUL, a backslash or a ".." part is refused (400) before any file is touched,
// and the file opened must turn out to lie inside the folder, whatever links led there
// (404), and be a regular file (404: no directory is listed). "/" and a path ending in "/"
// serve that folder's index.html. Nothing is cached: Cache-Control says no-cache, so a new
// build reaches a browser whose service worker holds the old one.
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

private:
    std::filesystem::path root_;
};
