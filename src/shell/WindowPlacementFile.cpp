/*
 * Keeps the window's placement in a small TOML file. Loading is all or nothing: one absent or
 * out-of-range value discards the rest, and the caller gets nullopt. Saving clamps the size to the
 * limits that loading checks, so a size it wrote is one that load accepts. A file that does not
 * parse and a failed write are logged and reported through the return value, not thrown.
 */
#include "shell/WindowPlacementFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "shell/Settings.h"

namespace {

// The range is compared while the value is still 64 bits wide, so the narrowing cast cannot
// overflow. A missing key and a number out of range give the same nullopt; for width, 100 passes
// and 99 does not.
std::optional<int> whole(const toml::table& table, const char* key, int low, int high) {
    const std::optional<std::int64_t> value = table[key].value<std::int64_t>();
    if (!value || *value < low || *value > high) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

std::filesystem::path WindowPlacementFile::defaultFile() {
    return Settings::defaultFile().parent_path() / "window.toml";
}

std::optional<WindowPlacement> WindowPlacementFile::load() const {
    // With an error code given, exists does not throw, and a path it cannot examine counts as
    // missing.
    std::error_code missing;
    if (!std::filesystem::exists(file_, missing)) {
        return std::nullopt;
    }
    toml::table table;
    try {
        table = toml::parse_file(file_.string());
    } catch (const toml::parse_error& error) {
        Log::write("window: " + file_.string() +
                   " is not readable, the window starts anew: " + std::string(error.description()));
        return std::nullopt;
    }
    const auto x = whole(table, "x", -kFarthest, kFarthest);
    const auto y = whole(table, "y", -kFarthest, kFarthest);
    const auto width = whole(table, "width", kSmallest, kLargest);
    const auto height = whole(table, "height", kSmallest, kLargest);
    const std::optional<bool> fullscreen = table["fullscreen"].value<bool>();
    if (!x || !y || !width || !height || !fullscreen) {
        Log::write("window: " + file_.string() +
                   " lacks a place, a size from 100 to 16384 or the fullscreen flag; the "
                   "window starts anew");
        return std::nullopt;
    }
    return WindowPlacement{{*x, *y, *width, *height}, *fullscreen};
}

bool WindowPlacementFile::save(const WindowPlacement& placement) const {
    // A window dragged smaller than the settings allow still comes back, at their least.
    const int width = std::clamp(placement.area.width, kSmallest, kLargest);
    // A height of 60 is written as 100; load would refuse 60 and drop the whole placement with it.
    const int height = std::clamp(placement.area.height, kSmallest, kLargest);
    std::error_code error;
    // A failure here is not examined: opening the file then fails too, and the flush check reports
    // it.
    std::filesystem::create_directories(file_.parent_path(), error);
    const std::filesystem::path fresh = file_.string() + ".new";
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << "# The game's window as it was last closed; without this file it starts "
               "centred.\n"
            << "x = " << placement.area.x << "\ny = " << placement.area.y << "\nwidth = " << width
            << "\nheight = " << height
            << "\nfullscreen = " << (placement.fullscreen ? "true" : "false") << '\n';
        // A failed open or write leaves the stream in a failed state, so this one check covers
        // them all.
        if (!out.flush()) {
            Log::write("window: cannot write " + fresh.string());
            return false;
        }
    }
    // The block above has closed the stream, so the text is complete before it takes the old
    // file's name.
    std::filesystem::rename(fresh, file_, error);
    if (error) {
        Log::write("window: cannot keep " + file_.string() + ": " + error.message());
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}
