/*
 * Checks that a start is refused when a name in one table has no match elsewhere. Each case in the
 * list breaks fresh copies of the data folder or the icon folder in one way and returns the file
 * and line to be blamed. The parameterized test then loads both folders and compares the error
 * with that place, and the installed tables with a copy taken before. The last test loads unbroken
 * copies, so a case fails for its own change and not for a fault the copies already had.
 */
#include "shell/DataReferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/DataFolderCopy.h"
#include "tables/GameTables.h"

namespace {

using Lines = std::vector<std::string>;

// The game's icon table with an empty stand-in file for every icon it names: what the build
// puts beside the binary, without the icon set itself.
class IconFolder {
public:
    // The process id keeps test processes running at once apart. Two of these alive in one process
    // would share the folder, and the first destroyed would delete it for both.
    IconFolder()
        : dir_(std::filesystem::temp_directory_path() /
               ("herodice-icons-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ifstream in(TablesAtStart::dataDir().parent_path() / "icons.txt");
        for (std::string line; std::getline(in, line);) {
            lines_.push_back(line);
            // Without a '#', find gives npos and substr keeps the whole line. A line such as
            // "square/港口", a tab and "anchor" yields anchor.svg; any line with two words gets a
            // file, a header too.
            std::istringstream words(line.substr(0, line.find('#')));
            std::string picture;
            std::string icon;
            if (words >> picture >> icon) {
                std::ofstream(dir_ / (icon + ".svg")) << "<svg/>";
            }
        }
        write(lines_);
    }
    ~IconFolder() { std::filesystem::remove_all(dir_); }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path list() const { return dir_ / "icons.txt"; }
    const Lines& lines() const { return lines_; }
    // Changes only the file on disk: lines() and lineStarting() go on describing the list as first
    // read, whatever a case has written since.
    void write(const Lines& lines) const {
        std::ofstream out(list(), std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) {
            out << line << '\n';
        }
    }
    // The number (from 1) of the first line that starts with `start`.
    int lineStarting(const std::string& start) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].starts_with(start)) {
                return static_cast<int>(i) + 1;
            }
        }
        ADD_FAILURE() << "icons.txt has no line starting " << start;
        return 0;
    }

private:
    std::filesystem::path dir_;
    Lines lines_;
};

// The number (from 1) of the data line of `row` (from 0) of a table file.
int rowLine(const Lines& lines, std::size_t row) {
    std::size_t i = 0;
    while (i < lines.size() && (lines[i].empty() || lines[i].front() == '#')) {
        ++i;
    }
    return static_cast<int>(i + 2 + row);
}

// Where a message must point, with lines counted from 1. A fault that is something absent has no
// line of its own, so its place is one past the last line.
struct Place {
    std::filesystem::path file;
    int line;
};

struct BrokenReference {
    std::string name;
    // Breaks the copies; returns the place the message must name.
    std::function<Place(const DataFolderCopy&, const IconFolder&)> breakIt;
    std::string problem;  // a part of the message that says what is wrong
};

const std::vector<BrokenReference> kBrokenReferences = {
    {"a square kind no event row leads from",
     [](const DataFolderCopy& data, const IconFolder&) {
         Lines lines = data.lines("events.tsv");
         for (std::string& line : lines) {
             // Searching again from the start of the line ends only because the new name does not
             // contain the old one.
             for (std::size_t at = line.find("港口"); at != std::string::npos;
                  at = line.find("港口")) {
                 line.replace(at, std::string("港口").size(), "码头");
             }
         }
         data.write("events.tsv", lines);
         return Place{data.dir() / "events.tsv", static_cast<int>(lines.size()) + 1};
     },
     "no row for the square kind 港口"},
    {"an icon file missing",
     [](const DataFolderCopy&, const IconFolder& icons) {
         // The list itself stays whole, so the line to blame is the one that names the missing
         // file.
         std::filesystem::remove(icons.dir() / "anchor.svg");
         return Place{icons.list(), icons.lineStarting("square/港口")};
     },
     "the picture square/港口 has no icon: anchor.svg is not in"},
    {"a square kind without a picture",
     [](const DataFolderCopy&, const IconFolder& icons) {
         Lines lines = icons.lines();
         lines.erase(lines.begin() + icons.lineStarting("square/传送门") - 1);
         icons.write(lines);
         return Place{icons.list(), static_cast<int>(lines.size()) + 1};
     },
     "no line for the picture square/传送门"},
    {"a great monster renamed away from its picture",
     [](const DataFolderCopy& data, const IconFolder&) {
         Lines lines = data.lines("great_monsters.tsv");
         // Only the monster table changes, so the blame falls on its row and not on the icon list,
         // which still has the old name.
         const int line = rowLine(lines, 0);
         std::string& row = lines[static_cast<std::size_t>(line - 1)];
         row.replace(row.find("三首魔狼"), std::string("三首魔狼").size(), "三首魔犬");
         data.write("great_monsters.tsv", lines);
         return Place{data.dir() / "great_monsters.tsv", line};
     },
     "the great monster 三首魔犬 has no picture"},
    {"an escape story for a class the event table does not name",
     [](const DataFolderCopy& data, const IconFolder&) {
         Lines lines = data.lines("escape_stories.tsv");
         // Row 5 counts from 0, so this is the sixth row. It is picked by position: reordering the
         // table changes which row the case breaks.
         const int line = rowLine(lines, 5);
         std::string& row = lines[static_cast<std::size_t>(line - 1)];
         row.replace(0, row.find('\t'), "大怪");
         data.write("escape_stories.tsv", lines);
         return Place{data.dir() / "escape_stories.tsv", line};
     },
     "field monsterClass should be BOSS as the event table names it"},
    {"the icon table in GB18030",
     [](const DataFolderCopy&, const IconFolder& icons) {
         Lines lines = icons.lines();
         // In UTF-8 0xC4 opens a two-byte character and 0xE3 cannot continue it, so 0xC4 is the
         // first byte at fault.
         lines[0] += " \xC4\xE3\xBA\xC3";  // 你好
         icons.write(lines);
         return Place{icons.list(), 1};
     },
     "byte 0xC4 at column"},
    {"an icon line with a field too many",
     [](const DataFolderCopy&, const IconFolder& icons) {
         Lines lines = icons.lines();
         const int line = icons.lineStarting("square/平原");
         lines[static_cast<std::size_t>(line - 1)] += "\twheat";
         icons.write(lines);
         return Place{icons.list(), line};
     },
     "3 fields, the header names 2"},
    {"an icon line whose icon leaves the folder",
     [](const DataFolderCopy&, const IconFolder& icons) {
         Lines lines = icons.lines();
         const int line = icons.lineStarting("square/平原");
         lines[static_cast<std::size_t>(line - 1)] = "square/平原\t../../etc/passwd";
         icons.write(lines);
         return Place{icons.list(), line};
     },
     "is not an icon's name"},
    {"an icon line whose picture has no group",
     [](const DataFolderCopy&, const IconFolder& icons) {
         Lines lines = icons.lines();
         const int line = icons.lineStarting("square/平原");
         // Still two fields, so the count of fields passes and the picture's missing part before
         // the slash is what gets reported.
         lines[static_cast<std::size_t>(line - 1)] = "平原\twheat";
         icons.write(lines);
         return Place{icons.list(), line};
     },
     "has no group"},
};

class DataReferencesBroken : public ::testing::TestWithParam<BrokenReference> {};

TEST_P(DataReferencesBroken, StopTheStartNamingTheFileLineAndName) {
    const BrokenReference& broken = GetParam();
    const DataFolderCopy data("references");
    const IconFolder icons;
    const Place place = broken.breakIt(data, icons);
    // A copy by value, taken before the load, so the comparison at the end is not of the instance
    // with itself.
    const GameTables before = GameTables::instance();
    std::ostringstream errors;
    EXPECT_FALSE(TablesAtStart::load(data.dir(), icons.dir(), errors));
    const std::string where = place.file.string() + ":" + std::to_string(place.line) + ": ";
    // The output must open with this place, for example "herodice: ", the path of events.tsv and
    // ":41: ", while the problem may stand anywhere after it.
    EXPECT_TRUE(errors.str().starts_with("herodice: " + where)) << errors.str();
    EXPECT_NE(errors.str().find(broken.problem), std::string::npos) << errors.str();
    EXPECT_TRUE(GameTables::instance() == before) << "nothing of the broken folder is installed";
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfName, DataReferencesBroken,
                         ::testing::ValuesIn(kBrokenReferences), [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores here, and no
                             // name twice, so a new case needs a distinct name of plain words: "an
                             // icon file missing" becomes an_icon_file_missing.
                             std::string name;
                             for (char c : info.param.name) {
                                 name += c == ' ' ? '_' : c;
                             }
                             return name;
                         });

TEST(DataReferences, TheGamesOwnDataAndIconsFindEveryName) {
    const DataFolderCopy data("references-good");
    const IconFolder icons;
    const GameTables before = GameTables::instance();
    std::ostringstream errors;
    // A successful load replaces the tables the whole process shares. EXPECT rather than ASSERT
    // lets the test go on to put the earlier ones back even when this fails.
    EXPECT_TRUE(TablesAtStart::load(data.dir(), icons.dir(), errors)) << errors.str();
    GameTables::install(before);
}

}  // namespace
