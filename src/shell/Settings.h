#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What a player or tester may set in the settings file. Everything is optional; command
// line flags override the file.
struct Settings {
    std::optional<std::filesystem::path> storePath;  // default: the user data directory
    std::string timeHost;                            // empty: the embedded time service
    int windowWidth = 960;
    int windowHeight = 640;
    // A font file or a family name for fontconfig; empty: the game's own text font, and
    // the symbol and emoji families through fontconfig.
    std::string cjkFont;
    std::string symbolFont;
    std::string emojiFont;
    std::filesystem::path picturesDir;  // empty: the game's own, in its data folder
    std::filesystem::path iconsDir;     // empty: the icons the game was built with
    int httpTimeoutMs = 3000;
    int httpMaxInFlight = 4;
    int httpMaxBodyBytes = 4096;
    double adLoadDelaySeconds = 2.0;
    double adFailureRate = 0.1;
    std::string adAppId = "herodice-desktop";
    std::string adRewardedUnit = "rewarded-video";
    std::string adBannerUnit = "banner-top";
    std::string adTestDevice = "herodice-test-device";
    // The release switch: off, the developer's test button shows and ads are test ads.
    bool isPublic = false;
    // Keys the file holds that no setting reads, each with its file and line.
    std::vector<std::string> warnings;

    // Reads a settings file. A missing file gives the defaults unless it is required (the
    // player named it); a malformed one, or a value out of its range, throws SettingsError
    // naming the file and line.
    static Settings load(const std::filesystem::path& file, bool required = false);
    // What is wrong with a time host (host[:port]: a name, an IPv4 address or a bracketed
    // IPv6 address, and a port from 1 to 65535), or "" when it is usable. The host becomes
    // part of a URL, so anything else (a scheme, a path, a control byte) is refused.
    static std::string timeHostProblem(std::string_view host);
    // The conventional place: $XDG_CONFIG_HOME/herodice/settings.toml or ~/.config/...
    // These three throw UserFolderError when neither the XDG variable nor HOME is an
    // absolute path.
    static std::filesystem::path defaultFile();
    // The conventional save: $XDG_DATA_HOME/herodice/save.db or ~/.local/share/...
    static std::filesystem::path defaultStorePath();
    // Window runs log here: $XDG_STATE_HOME/herodice/herodice.log or ~/.local/state/...
    static std::filesystem::path defaultLogPath();
};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Neither HOME nor the XDG variable says where the player's files go.
class UserFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
