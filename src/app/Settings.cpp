/*
 * Locates the per-user files and reads settings from TOML on top of the defaults in Settings. The
 * three default paths share one helper that prefers an XDG variable. A key that is absent leaves
 * its field alone, so a file may name only what it changes. Malformed TOML and a value of the
 * wrong type both end in a SettingsError that carries the file and line number.
 */
#include "app/Settings.h"

#include <toml++/toml.h>
#include <cstdlib>
#include <sstream>

namespace {

// XDG_CONFIG_HOME=/x gives /x/herodice, and an empty variable counts as unset. HOME=/home/a with
// the fallback .config gives /home/a/.config/herodice.
std::filesystem::path homeRelative(const char* xdgVariable, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "herodice";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / fallback / "herodice";
}

template <typename T>
void read(const toml::table& table, std::string_view section, std::string_view key, T& into,
          const std::filesystem::path& file) {
    const toml::node* node = table.at_path(std::string(section) + "." + std::string(key)).node();
    // An absent key is no error: into keeps what the caller put there.
    if (node == nullptr) {
        return;
    }
    // Lossless conversions pass, so a whole number such as 1 is accepted for a double.
    std::optional<T> value = node->value<T>();
    if (!value) {
        std::ostringstream message;
        message << file.string() << ":" << node->source().begin.line << ": " << section << "."
                << key << " has the wrong type";
        throw SettingsError(message.str());
    }
    into = *value;
}

}  // namespace

std::filesystem::path Settings::defaultFile() {
    return homeRelative("XDG_CONFIG_HOME", ".config") / "settings.toml";
}

std::filesystem::path Settings::defaultStorePath() {
    return homeRelative("XDG_DATA_HOME", ".local/share") / "save.db";
}

std::filesystem::path Settings::defaultLogPath() {
    return homeRelative("XDG_STATE_HOME", ".local/state") / "herodice.log";
}

Settings Settings::load(const std::filesystem::path& file) {
    Settings settings;
    std::error_code missing;
    // The error_code overload does not throw; a failed lookup counts as no file and gives the
    // defaults.
    if (!std::filesystem::exists(file, missing)) {
        return settings;
    }
    toml::table table;
    try {
        table = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        std::ostringstream message;
        message << file.string() << ":" << error.source().begin.line << ": " << error.description();
        throw SettingsError(message.str());
    }
    // Read into a local first, so an empty path in the file leaves storePath as it was.
    std::string storePath;
    read(table, "store", "path", storePath, file);
    if (!storePath.empty()) {
        settings.storePath = storePath;
    }
    read(table, "time", "host", settings.timeHost, file);
    std::int64_t number = 0;
    auto readInt = [&](std::string_view section, std::string_view key, int& into) {
        // The calls share number: without this reset an absent key would write the previous key's
        // value into this field.
        number = into;
        read(table, section, key, number, file);
        into = static_cast<int>(number);
    };
    readInt("window", "width", settings.windowWidth);
    readInt("window", "height", settings.windowHeight);
    read(table, "fonts", "cjk", settings.cjkFont, file);
    read(table, "fonts", "symbol", settings.symbolFont, file);
    read(table, "fonts", "emoji", settings.emojiFont, file);
    // Goes through a string because TOML has no path type.
    std::string pictures = settings.picturesDir.string();
    read(table, "pictures", "dir", pictures, file);
    settings.picturesDir = pictures;
    readInt("http", "timeout_ms", settings.httpTimeoutMs);
    readInt("http", "max_in_flight", settings.httpMaxInFlight);
    readInt("http", "max_body_bytes", settings.httpMaxBodyBytes);
    read(table, "ads", "load_delay_seconds", settings.adLoadDelaySeconds, file);
    read(table, "ads", "failure_rate", settings.adFailureRate, file);
    read(table, "ads", "app_id", settings.adAppId, file);
    read(table, "ads", "rewarded_unit", settings.adRewardedUnit, file);
    read(table, "ads", "banner_unit", settings.adBannerUnit, file);
    read(table, "ads", "test_device", settings.adTestDevice, file);
    read(table, "release", "public", settings.isPublic, file);
    return settings;
}
