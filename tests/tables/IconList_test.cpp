/*
 * Writes small icon lists into a temporary folder and loads them with IconList::load. The good
 * list shows which rows and line numbers come out; the faulty ones must throw a DataFileError that
 * names the line and the problem.
 */
#include "tables/IconList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tables/DataFileError.h"

namespace {

// A folder holding an icon list with the given text.
class IconListFolder {
public:
    // The process id keeps test processes running side by side apart. Two of these folders alive
    // at once in one process would share a path, so each test holds one at a time. Clearing first
    // removes what an interrupted run with the same id left.
    explicit IconListFolder(const std::string& text)
        : dir_(std::filesystem::temp_directory_path() /
               ("herodice-icon-list-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "icons.txt", std::ios::binary) << text;
    }
    ~IconListFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

TEST(IconList, ReadsOneRowALineWithItsLineSkippingComments) {
    const IconListFolder folder(
        "# squares\n"
        "picture\ticon\n"
        "square/平原\twheat\n"
        "\n"
        "# the highest face\n"
        "dice/6\tdice-six-faces-six\r\n");
    const DataTable<IconRow> icons = IconList::load(folder.dir());
    EXPECT_EQ(icons.rows,
              (std::vector<IconRow>{{"square/平原", "wheat"}, {"dice/6", "dice-six-faces-six"}}));
    EXPECT_EQ(icons.rowLines, (std::vector<int>{3, 6}));
    EXPECT_EQ(icons.endLine, 7);
}

struct BadLine {
    const char* name;
    std::string line;
    // A part of the error's message, searched for anywhere in it.
    std::string problem;
};

class IconListBadLine : public ::testing::TestWithParam<BadLine> {};

// Each faulty line stops the read, naming its line (the third of the file).
TEST_P(IconListBadLine, StopsTheReadNamingTheLine) {
    const BadLine& bad = GetParam();
    const IconListFolder folder("picture\ticon\nsquare/草原\tgrass\n" + bad.line + "\n");
    try {
        IconList::load(folder.dir());
        // Reached when the load throws nothing; without it a faulty line that was accepted would
        // pass the test.
        ADD_FAILURE() << "read without a problem";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 3) << error.what();
        EXPECT_NE(std::string(error.what()).find(bad.problem), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFault, IconListBadLine,
    ::testing::Values(
        BadLine{"NoGroup", "plain\twheat", "has no group"},
        BadLine{"NoIcon", "square/树林", "1 fields, the header names 2"},
        BadLine{"AFieldTooMany", "square/海边\tbig-wave\textra", "3 fields"},
        BadLine{"SpacesForATab", "square/海边 big-wave", "1 fields"},
        BadLine{"LeavesTheFolder", "square/港口\t../../etc/passwd", "is not an icon's name"},
        BadLine{"NotLowerCase", "square/副本\tCrossed_Swords", "is not an icon's name"},
        BadLine{"NotUtf8", "square/\xC4\xE3\tgrass", "byte 0xC4"}),
    [](const auto& info) { return std::string(info.param.name); });

// The one line is a well-formed row of two fields, so what is refused is the missing field names,
// not the number of fields.
TEST(IconList, AListWithoutItsHeaderIsRefused) {
    const IconListFolder folder("square/平原\twheat\n");
    EXPECT_THROW(IconList::load(folder.dir()), DataFileError);
}

}  // namespace
