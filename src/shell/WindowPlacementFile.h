#pragma once

#include <filesystem>
#include <optional>

#include "engine/base/WindowPlacement.h"

// The window's place, size and fullscreen kept between starts in a small file beside the
// settings (window.toml). It is the game's own file: one that cannot be read, or holds a
// value out of range, is named in the log and the window starts as on a first start.
class WindowPlacementFile {
public:
    explicit WindowPlacementFile(std::filesystem::path file) : file_(std::move(file)) {}

    // $XDG_CONFIG_HOME/herodice/window.toml or ~/.config/herodice/window.toml.
    static std::filesystem::path defaultFile();

    std::optional<WindowPlacement> load() const;
    // Writes a whole new file, then puts it in place, so a kill never leaves half of one.
    bool save(const WindowPlacement& placement) const;

    const std::filesystem::path& file() const { return file_; }

    // The sizes the settings' [window] keys allow too.
    static constexpr int kSmallest = 100;
    static constexpr int kLargest = 16384;
    // Farther than any desktop reaches; a place beyond is not a place.
    static constexpr int kFarthest = 1'000'000;

private:
    std::filesystem::path file_;
};
