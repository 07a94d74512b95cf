/*
 * Exercises a size-bounded log file on the real file system, first through the file object alone
 * and then through the global Log that feeds it. Each test works in a temporary folder named after
 * the process id, which is removed before and after. Log's file, sink and verbosity are
 * process-wide, so the teardown resets them for the next test.
 */
#include "engine/base/LogFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("herodice-log-" + std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        // The file is detached from Log before its folder is deleted.
        Log::setFile(nullptr);
        Log::setSink({});
        Log::setVerbose(false);
        std::filesystem::remove_all(dir_);
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
};

TEST_F(LogFileTest, CreatesItsFolderAndStampsEachLine) {
    const auto path = dir_ / "state" / "herodice" / "herodice.log";
    auto file = LogFile::open(path);
    ASSERT_NE(file, nullptr);
    file->write("screen: game");
    const std::string text = read(path);
    // 2026-12-24T04:03:19Z screen: game
    EXPECT_EQ(text.size(), 21 + std::string("screen: game\n").size()) << text;
    // The stamp up to the seconds takes 19 characters (10 for the date, the T, 8 for the time), so
    // "Z " sits at 19 and the message begins at 21.
    EXPECT_EQ(text.substr(19, 2), "Z ");
    EXPECT_EQ(text.substr(21), "screen: game\n");
}

TEST_F(LogFileTest, StaysBoundedHoweverMuchIsWritten) {
    const auto path = dir_ / "herodice.log";
    constexpr std::uintmax_t kMax = 4096;
    auto file = LogFile::open(path, kMax);
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < 2000; ++i) {
        file->write("line " + std::to_string(i) + " of a long session");
    }
    auto older = path;
    // += extends the file name itself, giving herodice.log.1; /= would have named an entry below
    // it.
    older += ".1";
    EXPECT_LE(std::filesystem::file_size(path), kMax);
    EXPECT_LE(std::filesystem::file_size(older), kMax);
    // The newest line is in the current file, the one before the cut in the older one.
    EXPECT_NE(read(path).find("line 1999 of"), std::string::npos);
    // Both files hold lines of the same form, so the newest one must be absent here to show that
    // the two differ.
    EXPECT_EQ(read(older).find("line 1999 of"), std::string::npos);
    EXPECT_NE(read(older).find(" of a long session\n"), std::string::npos);
}

TEST_F(LogFileTest, AFullFileFromAnEarlierRunIsSetAsideAtOpen) {
    const auto path = dir_ / "herodice.log";
    std::filesystem::create_directories(dir_);
    std::ofstream(path) << std::string(5000, 'x') << '\n';
    auto file = LogFile::open(path, 4096);
    ASSERT_NE(file, nullptr);
    file->write("fresh");
    // The 5001 bytes written above exceed the limit of 4096, so the new file holds just the
    // stamped line: 21 + 6 = 27 bytes.
    EXPECT_LT(std::filesystem::file_size(path), 100u);
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeGivesNoFile) {
    std::filesystem::create_directories(dir_);
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions.
    std::ofstream(dir_ / "plain") << "not a folder";
    EXPECT_EQ(LogFile::open(dir_ / "plain" / "herodice.log"), nullptr);
}

TEST_F(LogFileTest, ProgressNotesGoToTheFileAndOnScreenOnlyWhenVerbose) {
    std::vector<std::string> shown;
    Log::setSink([&](std::string_view line) { shown.emplace_back(line); });
    const auto path = dir_ / "herodice.log";
    Log::setFile(LogFile::open(path));
    Log::debug("screen: loading");
    Log::write("audio: no sound device");
    Log::setVerbose(true);
    Log::debug("screen: game");
    Log::setFile(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"audio: no sound device", "screen: game"}));
    const std::string kept = read(path);
    for (const char* line : {"screen: loading", "audio: no sound device", "screen: game"}) {
        EXPECT_NE(kept.find(line), std::string::npos) << line;
    }
}

}  // namespace
