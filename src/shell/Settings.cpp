/*
 * Turns a TOML settings file into a Settings value and works out where the player's own files lie
 * when no path is given. Settings::load starts from a default Settings and passes a SettingsReader
 * over the parsed table; a key that is present replaces its field, an absent one leaves it alone.
 * Wrong types and values out of range end the load with a SettingsError naming file and line,
 * while unknown keys become warnings. The reader notes every key it is asked for, so the warnings
 * must be gathered after the last read.
 */
#include "shell/Settings.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// The XDG base directory rules: a variable that is unset, empty or not an absolute path is
// ignored, and the folder under HOME is used. Without an absolute HOME there is no folder
// that is surely the player's own, so none is guessed.
std::filesystem::path homeRelative(const char* xdgVariable, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr) {
        const std::filesystem::path base(xdg);
        // An empty value makes an empty path, which is not absolute, so this one test covers both
        // the empty and the relative case.
        if (base.is_absolute()) {
            return base / "herodice";
        }
    }
    const char* home = std::getenv("HOME");
    // The null test comes first because a path cannot be built from a null pointer.
    if (home == nullptr || !std::filesystem::path(home).is_absolute()) {
        throw UserFolderError(std::string("HOME is not set to an absolute path and ") +
                              xdgVariable + " names no absolute folder: cannot tell where " +
                              "the game's own files belong");
    }
    // With HOME=/home/player and the fallback ".config" this gives /home/player/.config/herodice.
    return std::filesystem::path(home) / fallback / "herodice";
}

// Reads the settings of one file, remembering every key it looked at so that the ones it
// never asked for can be reported as unknown.
class SettingsReader {
public:
    SettingsReader(const toml::table& table, const std::filesystem::path& file)
        : table_(table), file_(file) {}

    // An absent key leaves the target untouched, which is how defaults survive; a key of the wrong
    // type is an error, not a reason to fall back.
    template <typename T>
    void read(std::string_view section, std::string_view key, T& into) {
        const toml::node* node = find(section, key);
        if (node == nullptr) {
            return;
        }
        // The conversion accepts lossless changes of number type, so a plain 2 in the file serves
        // for a double.
        std::optional<T> value = node->value<T>();
        if (!value) {
            fail(*node, section, key, "has the wrong type");
        }
        into = *value;
    }

    // Reads through 64 bits, so that 5000000000 reaches the range check and gets its message; the
    // cast to int happens only once the number lies within the bounds. The value passed in must
    // itself be in range: with the key absent it is the one checked, and there is no node to
    // report.
    void readInt(std::string_view section, std::string_view key, int& into, int low, int high) {
        std::int64_t number = into;
        read(section, key, number);
        if (number < low || number > high) {
            fail(*find(section, key), section, key,
                 "must be from " + std::to_string(low) + " to " + std::to_string(high));
        }
        into = static_cast<int>(number);
    }

    void readReal(std::string_view section, std::string_view key, double& into, double low,
                  double high) {
        read(section, key, into);
        // Written as a negated "within" test so that nan, which TOML allows and which fails every
        // comparison, is refused too.
        if (!(into >= low && into <= high)) {
            // A stream prints the bounds as "0 to 3600", where to_string would give 3600.000000.
            std::ostringstream range;
            range << "must be from " << low << " to " << high;
            fail(*find(section, key), section, key, range.str());
        }
    }

    void readTimeHost(std::string& into) {
        read("time", "host", into);
        if (const std::string problem = Settings::timeHostProblem(into); !problem.empty()) {
            fail(*find("time", "host"), "time", "host", problem);
        }
    }

    // A misspelt key would otherwise be ignored without a word.
    std::vector<std::string> unknownKeys() const {
        std::vector<std::string> warnings;
        for (const auto& [section, node] : table_) {
            const toml::table* keys = node.as_table();
            // A value at the top level, outside any section, has no keys to walk and is reported
            // under its own name. An unknown section is reported through its keys, so an empty one
            // draws no warning.
            if (keys == nullptr) {
                warnings.push_back(where(node) + "unknown setting " + std::string(section.str()));
                continue;
            }
            for (const auto& [key, value] : *keys) {
                const std::string name = std::string(section.str()) + "." + std::string(key.str());
                if (!asked_.contains(name)) {
                    warnings.push_back(where(value) + "unknown setting " + name + " (ignored)");
                }
            }
        }
        return warnings;
    }

private:
    const toml::node* find(std::string_view section, std::string_view key) {
        const std::string name = std::string(section) + "." + std::string(key);
        // Noted before the lookup, whether or not the file has the key. The result is null when
        // the section or the key is missing.
        asked_.insert(name);
        return table_.at_path(name).node();
    }

    std::string where(const toml::node& node) const {
        return file_.string() + ":" + std::to_string(node.source().begin.line) + ": ";
    }

    [[noreturn]] void fail(const toml::node& node, std::string_view section, std::string_view key,
                           const std::string& problem) const {
        throw SettingsError(where(node) + std::string(section) + "." + std::string(key) + " " +
                            problem);
    }

    // Both references must outlive the reader; load keeps the table and the path alive around it.
    const toml::table& table_;
    const std::filesystem::path& file_;
    std::set<std::string, std::less<>> asked_;
};

}  // namespace

// Returns an empty string for an acceptable host, else a phrase that reads on after the key's
// name, as in "time.host must give a port after the colon". An empty host is accepted.
std::string Settings::timeHostProblem(std::string_view host) {
    if (host.empty()) {
        return "";
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isHex = [&](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    std::string_view name = host;
    std::string_view port;
    // Brackets keep the colons of an IPv6 address apart from the one before the port: "[a:b]:80"
    // has its bracket at 4, so the address is "a:b", the rest ":80" and the port "80".
    if (name.front() == '[') {
        const std::size_t close = name.find(']');
        if (close == std::string_view::npos) {
            return "must close its IPv6 address with ]";
        }
        const std::string_view address = name.substr(1, close - 1);
        if (address.empty() || address.find(':') == std::string_view::npos ||
            !std::all_of(address.begin(), address.end(),
                         [&](char c) { return isHex(c) || c == ':' || c == '.'; })) {
            return "must hold an IPv6 address between [ and ]";
        }
        const std::string_view rest = name.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            return "must be host[:port], with nothing after the address but a port";
        }
        port = rest.empty() ? rest : rest.substr(1);
        // A lone colon leaves the port empty, which further down counts as no port given, so it
        // has to be caught here.
        if (rest.size() == 1) {
            return "must give a port after the colon";
        }
    } else {
        // Splits at the first colon, so "a:b:80" leaves "b:80" as the port, which fails the digit
        // check below.
        if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
            port = name.substr(colon + 1);
            name = name.substr(0, colon);
            if (port.empty()) {
                return "must give a port after the colon";
            }
        }
        // Names as DNS spells them: labels of letters, digits and hyphens; an IPv4 address is
        // one of those too.
        constexpr std::size_t kLongestName = 253;
        constexpr std::size_t kLongestLabel = 63;
        if (name.empty() || name.size() > kLongestName) {
            return "must name a host of 1 to 253 characters";
        }
        std::size_t labelStart = 0;
        // The bound includes size() so that a trailing dot is seen: "a." starts a second label at
        // 2, finds it empty and is refused. Without the dot, the last step goes past size() and
        // the loop ends.
        while (labelStart <= name.size()) {
            std::size_t labelEnd = name.find('.', labelStart);
            if (labelEnd == std::string_view::npos) {
                labelEnd = name.size();
            }
            const std::string_view label = name.substr(labelStart, labelEnd - labelStart);
            const bool plain = std::all_of(label.begin(), label.end(), [&](char c) {
                return isDigit(c) || c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            });
            // The empty test must stay ahead of front() and back(), which need at least one
            // character.
            if (label.empty() || label.size() > kLongestLabel || !plain || label.front() == '-' ||
                label.back() == '-') {
                return "must be host[:port]: a host name, an IPv4 address or [an IPv6 address], "
                       "with no scheme, path or other characters";
            }
            labelStart = labelEnd + 1;
        }
    }
    if (!port.empty()) {
        // The length and digit tests come before stoi and keep it from throwing: at most 99999
        // reaches it, with no sign or space.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit) ||
            std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535) {
            return "must give a port from 1 to 65535";
        }
    }
    return "";
}

std::filesystem::path Settings::defaultFile() {
    return homeRelative("XDG_CONFIG_HOME", ".config") / "settings.toml";
}

std::filesystem::path Settings::defaultStorePath() {
    return homeRelative("XDG_DATA_HOME", ".local/share") / "save.db";
}

std::filesystem::path Settings::defaultLogPath() {
    return homeRelative("XDG_STATE_HOME", ".local/state") / "herodice.log";
}

Settings Settings::load(const std::filesystem::path& file, bool required) {
    Settings settings;
    std::error_code error;
    // This overload reports failure through the error code instead of throwing; a file whose
    // status cannot be read then counts as not existing.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        if (required) {
            throw SettingsError(file.string() + ": no such file");
        }
        return settings;
    }
    if (std::filesystem::is_directory(status)) {
        throw SettingsError(file.string() + ": is a directory, not a settings file");
    }
    // Declared outside the try block because the reader refers to it until the end of the
    // function.
    toml::table table;
    try {
        table = toml::parse_file(file.string());
    } catch (const toml::parse_error& parseError) {
        // Parse errors take the same file:line: form as the reader's own messages.
        std::ostringstream message;
        message << file.string() << ":" << parseError.source().begin.line << ": "
                << parseError.description();
        throw SettingsError(message.str());
    }
    SettingsReader reader(table, file);
    std::string storePath;
    reader.read("store", "path", storePath);
    // An empty path in the file counts as not set and keeps the storePath already there.
    if (!storePath.empty()) {
        settings.storePath = storePath;
    }
    reader.readTimeHost(settings.timeHost);
    // The bounds keep a setting from turning a guard off: a negative timeout would mean
    // none, a negative limit of requests or body size no limit at all.
    reader.readInt("window", "width", settings.windowWidth, 100, 16384);
    reader.readInt("window", "height", settings.windowHeight, 100, 16384);
    reader.read("fonts", "cjk", settings.cjkFont);
    reader.read("fonts", "symbol", settings.symbolFont);
    reader.read("fonts", "emoji", settings.emojiFont);
    // The reader fills strings, not paths, so the current folder goes in as the starting value and
    // comes back unchanged when the key is absent.
    std::string pictures = settings.picturesDir.string();
    reader.read("pictures", "dir", pictures);
    settings.picturesDir = pictures;
    std::string icons = settings.iconsDir.string();
    reader.read("pictures", "icons", icons);
    settings.iconsDir = icons;
    reader.readInt("http", "timeout_ms", settings.httpTimeoutMs, 1, 600'000);
    reader.readInt("http", "max_in_flight", settings.httpMaxInFlight, 1, 64);
    reader.readInt("http", "max_body_bytes", settings.httpMaxBodyBytes, 16, 1 << 20);
    reader.readReal("ads", "load_delay_seconds", settings.adLoadDelaySeconds, 0, 3600);
    reader.readReal("ads", "failure_rate", settings.adFailureRate, 0, 1);
    reader.read("ads", "app_id", settings.adAppId);
    reader.read("ads", "rewarded_unit", settings.adRewardedUnit);
    reader.read("ads", "banner_unit", settings.adBannerUnit);
    reader.read("ads", "test_device", settings.adTestDevice);
    reader.read("release", "public", settings.isPublic);
    settings.warnings = reader.unknownKeys();
    return settings;
}
