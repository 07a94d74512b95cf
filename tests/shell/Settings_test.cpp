/*
 * Writes small TOML files into a temporary folder and checks what Settings::load makes of them:
 * values read, unknown keys warned about, bad values refused with file and line. A refusal arrives
 * as a SettingsError, which the fixture turns into its message so that tests can search the text.
 * The user folder tests need no file; they change HOME and the XDG variables and ask for the
 * default paths. Those variables belong to the whole process, so each change goes through a guard
 * that restores them at the end of its scope.
 */
#include "shell/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart; clearing the folder
        // first removes what an earlier process with the same id may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("herodice-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& text) const {
        const auto file = dir_ / "settings.toml";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned. A second call in one test replaces the file.
        std::ofstream(file) << text;
        return file;
    }

    // The message of the refusal, or "" when the file loads.
    static std::string refusal(const std::filesystem::path& file, bool required = true) {
        // Only SettingsError counts as a refusal; an exception of another type passes through and
        // fails the test.
        try {
            Settings::load(file, required);
        } catch (const SettingsError& error) {
            return error.what();
        }
        return "";
    }

    std::filesystem::path dir_;
};

struct OutOfRange {
    const char* name;
    const char* text;
    // Counted from 1, the line of `text` that holds the bad value.
    int line;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsOutOfRange : public SettingsFile, public testing::WithParamInterface<OutOfRange> {};

TEST_P(SettingsOutOfRange, IsRefusedWithTheFileAndLine) {
    const auto file = write(GetParam().text);
    const std::string message = refusal(file);
    EXPECT_NE(message.find(file.string() + ":" + std::to_string(GetParam().line) + ":"),
              std::string::npos)
        << message;
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsOutOfRange,
    testing::Values(OutOfRange{"NegativeInFlightLimit", "[http]\nmax_in_flight = -8\n", 2},
                    OutOfRange{"NoInFlightAtAll", "[http]\nmax_in_flight = 0\n", 2},
                    OutOfRange{"NegativeBodyCap",
                               "[time]\nhost = \"\"\n[http]\nmax_body_bytes = -1\n", 4},
                    OutOfRange{"NegativeTimeout", "[http]\ntimeout_ms = -100\n", 2},
                    OutOfRange{"TimeoutPast32Bits", "[http]\ntimeout_ms = 9999999999\n", 2},
                    OutOfRange{"NegativeWindow", "[window]\nwidth = -960\n", 2},
                    OutOfRange{"FailureRateAboveOne", "[ads]\nfailure_rate = 1.5\n", 2},
                    OutOfRange{"NegativeAdDelay", "[ads]\nload_delay_seconds = -2.0\n", 2}),
    [](const testing::TestParamInfo<OutOfRange>& info) { return info.param.name; });

// The host goes into the clock's URL: only host[:port] may pass.
class SettingsTimeHost : public SettingsFile, public testing::WithParamInterface<const char*> {};

TEST_P(SettingsTimeHost, ABadHostIsRefusedWithTheFileAndLine) {
    const auto file =
        write(std::string("[http]\ntimeout_ms = 100\n[time]\nhost = \"") + GetParam() + "\"\n");
    const std::string message = refusal(file);
    EXPECT_NE(message.find(file.string() + ":4: time.host must"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Hosts, SettingsTimeHost,
                         testing::Values("127.0.0.1:999999", "http://127.0.0.1:80",
                                         "127.0.0.1:80/cgi-bin", "a\\u0000b",
                                         "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:-80",
                                         "-dash.example", "two words", "a..b", "[::1", "[zz]:80",
                                         "[::1]80", "host:+80", "time.example:8o"));

TEST_F(SettingsFile, GoodTimeHostsAreRead) {
    // Each host is checked twice, by the rule alone and through a file, so the loader cannot be
    // stricter or looser than timeHostProblem on these hosts.
    for (const std::string host :
         {"", "127.0.0.1", "localhost:8080", "time-1.example.org", "[::1]", "[::1]:65535"}) {
        EXPECT_EQ(Settings::timeHostProblem(host), "") << host;
        EXPECT_EQ(Settings::load(write("[time]\nhost = \"" + host + "\"\n"), true).timeHost, host);
    }
}

TEST_F(SettingsFile, ValuesInRangeAreRead) {
    // These sit at or near the edges of the refused values: one request in flight passes where 0
    // does not, and a failure rate of 1.0 passes where 1.5 does not.
    const Settings settings = Settings::load(
        write("[http]\nmax_in_flight = 1\ntimeout_ms = 600000\n[ads]\nfailure_rate = 1.0\n"), true);
    EXPECT_EQ(settings.httpMaxInFlight, 1);
    EXPECT_EQ(settings.httpTimeoutMs, 600000);
    EXPECT_DOUBLE_EQ(settings.adFailureRate, 1.0);
    EXPECT_TRUE(settings.warnings.empty());
}

TEST_F(SettingsFile, UnknownKeysAreWarnedAboutWithTheirLine) {
    const auto file = write("[http]\ntimeout_ms = 100\ntimout_ms = 5\n[sound]\nvolume = 3\n");
    const Settings settings = Settings::load(file, true);
    EXPECT_EQ(settings.httpTimeoutMs, 100);
    ASSERT_EQ(settings.warnings.size(), 2u);
    EXPECT_NE(settings.warnings[0].find(file.string() + ":3: "), std::string::npos);
    EXPECT_NE(settings.warnings[0].find("http.timout_ms"), std::string::npos);
    EXPECT_NE(settings.warnings[1].find(":5: "), std::string::npos) << settings.warnings[1];
    EXPECT_NE(settings.warnings[1].find("sound.volume"), std::string::npos);
}

TEST_F(SettingsFile, AMissingFileIsAnErrorOnlyWhenItWasNamed) {
    const auto missing = dir_ / "no-such.toml";
    EXPECT_NE(refusal(missing, true).find(missing.string()), std::string::npos);
    // With `required` false a missing file is no error, and load returns without throwing.
    EXPECT_EQ(refusal(missing, false), "");
}

TEST_F(SettingsFile, ADirectoryIsNotASettingsFile) {
    // `required` excuses only a missing file; a path that exists but is a directory is refused
    // either way.
    EXPECT_NE(refusal(dir_, true).find("directory"), std::string::npos);
    EXPECT_NE(refusal(dir_, false).find("directory"), std::string::npos);
}

// Sets environment variables for one test and puts back what was there.
class Environment {
public:
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            // A variable that was unset is removed again, not set to an empty string, since code
            // can tell the two apart.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    void set(const std::string& name, const char* value) {
        // Only the first change of a name saves its value. A test that sets HOME three times would
        // otherwise restore its own second value.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            // The text is copied because the pointer from getenv may stop being valid once setenv
            // changes the variable.
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        // nullptr unsets the variable, while "" leaves it set but empty.
        if (value != nullptr) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// The three folders a player's files live in, each with its XDG variable and its place
// under HOME.
struct UserFolder {
    const char* variable;
    // Called anew for each check, so it sees the environment as the test has just set it.
    std::filesystem::path (*path)();
    const char* underHome;
};

const UserFolder kUserFolders[] = {
    {"XDG_CONFIG_HOME", Settings::defaultFile, "/home/player/.config/herodice/settings.toml"},
    {"XDG_DATA_HOME", Settings::defaultStorePath, "/home/player/.local/share/herodice/save.db"},
    {"XDG_STATE_HOME", Settings::defaultLogPath, "/home/player/.local/state/herodice/herodice.log"},
};

TEST(UserFolders, AnAbsoluteXdgFolderIsUsedARelativeOrEmptyOneIsIgnored) {
    for (const UserFolder& folder : kUserFolders) {
        SCOPED_TRACE(folder.variable);
        // Made inside the loop, so one folder's variables are restored before the next folder is
        // tried.
        Environment environment;
        environment.set("HOME", "/home/player");
        environment.set(folder.variable, "/elsewhere");
        EXPECT_EQ(folder.path().parent_path(), "/elsewhere/herodice");
        // "~/dir" is relative too: a shell expands the tilde, a path does not.
        for (const char* ignored : {"relative/dir", "./dir", "", "~/dir"}) {
            environment.set(folder.variable, ignored);
            EXPECT_EQ(folder.path(), folder.underHome) << "'" << ignored << "'";
        }
    }
}

TEST(UserFolders, WithoutAnAbsoluteHomeNoFolderIsGuessed) {
    for (const UserFolder& folder : kUserFolders) {
        SCOPED_TRACE(folder.variable);
        Environment environment;
        // The XDG variable must go first, or an absolute value from the real environment would be
        // used and nothing would throw.
        environment.set(folder.variable, nullptr);
        // The cast gives the list one element type; a bare nullptr beside string literals would
        // not compile.
        for (const char* home : {static_cast<const char*>(nullptr), "", "player"}) {
            environment.set("HOME", home);
            EXPECT_THROW(folder.path(), UserFolderError) << (home ? home : "(unset)");
        }
        // An absolute XDG folder needs no home.
        environment.set(folder.variable, "/elsewhere");
        // HOME is still the relative "player" from the last pass, so this succeeds on the XDG
        // folder alone.
        EXPECT_EQ(folder.path().parent_path(), "/elsewhere/herodice");
    }
}

}  // namespace
