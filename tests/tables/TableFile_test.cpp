/*
 * Breaks one file of a copied data folder at a time and checks that GameTables::load stops with a
 * DataFileError naming that file, the line and the problem. Each entry of the fault list edits the
 * file's lines and returns the line number to expect, so the edit and the expectation stand
 * together. The tests at the end cover what must still be accepted, and how TableFile splits lines
 * and converts fields.
 */
#include "tables/TableFile.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/DataFolderCopy.h"
#include "tables/DataFileError.h"
#include "tables/GameTables.h"

namespace {

using Lines = std::vector<std::string>;

// The position in `lines` of the header, and of data line `row` (counted from 0).
std::size_t headerAt(const Lines& lines) {
    // Blank lines and # comments may come before the header. When there is no header the result is
    // lines.size(), which is not a valid index.
    std::size_t i = 0;
    while (i < lines.size() && (lines[i].empty() || lines[i].front() == '#')) {
        ++i;
    }
    return i;
}
// Counts lines, not rows: a comment or blank line after the header takes a place too. In a file
// with such lines, use lineStarting instead.
std::size_t rowAt(const Lines& lines, std::size_t row) {
    return headerAt(lines) + 1 + row;
}
// The line that begins with `start`, for files with comments between their rows.
std::size_t lineStarting(const Lines& lines, const std::string& start) {
    // Gives lines.size() when no line matches, and the callers index with it unchecked, so the
    // name must be in the file.
    std::size_t at = 0;
    while (at < lines.size() && !lines[at].starts_with(start)) {
        ++at;
    }
    return at;
}

// Replaces field `field` of the line at `at`.
void setField(Lines& lines, std::size_t at, std::size_t field, const std::string& value) {
    // Fields count from 0. The line must have the field asked for: past the last tab, find gives
    // npos, and adding 1 wraps to 0, so the search would start again at the line's beginning.
    std::string& line = lines[at];
    std::size_t start = 0;
    for (std::size_t i = 0; i < field; ++i) {
        start = line.find('\t', start) + 1;
    }
    // The last field has no tab after it; find then gives npos, and min turns that into the line's
    // end.
    const std::size_t end = std::min(line.find('\t', start), line.size());
    line.replace(start, end - start, value);
}

// The line as a Chinese editor set to GB18030 would have saved it.
std::string inGb18030(const std::string& utf8) {
    iconv_t convert = iconv_open("GB18030", "UTF-8");
    std::string in = utf8;
    // GB18030 takes at most four bytes for a character, and each character has at least one byte
    // in UTF-8, so four times the input is enough room.
    std::string out(in.size() * 4 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size();
    std::size_t toLeft = out.size();
    // iconv moves the pointers and counts down what is left, so afterwards toLeft is the unused
    // part of the buffer, which the resize cuts off.
    iconv(convert, &from, &fromLeft, &to, &toLeft);
    iconv_close(convert);
    out.resize(out.size() - toLeft);
    return out;
}

// Where char is signed, bytes from 0x80 up are negative and would pass as below 0x80; the cast
// prevents that.
bool isAscii(const std::string& line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct BrokenFile {
    std::string name;
    std::string file;
    // Breaks the file's lines; returns the line number (from 1) the message must name.
    std::function<int(Lines&)> breakIt;
    std::string problem;  // a part of the message that says what is wrong
};

// An entry without a function has its file deleted instead of edited. The helpers give positions
// from 0 and messages count lines from 1, hence the + 1 in most entries. When something is missing
// at the end, the line expected is the one after the last.
const std::vector<BrokenFile> kBrokenFiles = {
    {"missing file", "skills.tsv", nullptr, "cannot open the file"},
    {"empty file", "monsters.tsv",
     [](Lines& lines) {
         lines.clear();
         return 1;
     },
     "no header line"},
    {"comments only", "partners.tsv",
     [](Lines& lines) {
         lines.resize(headerAt(lines));
         return static_cast<int>(lines.size()) + 1;
     },
     "no header line"},
    {"wrong header", "items.tsv",
     [](Lines& lines) {
         // Field 5, counted from 0, is "value", the last name quoted in the expected message.
         setField(lines, headerAt(lines), 5, "worth");
         return static_cast<int>(headerAt(lines)) + 1;
     },
     "the header should name the fields id, name, kind, extra1, extra2, value,"},
    {"header in another order", "escape_stories.tsv",
     [](Lines& lines) {
         // All the names are right and only their order is wrong, so comparing them as a set would
         // not catch this.
         lines[headerAt(lines)] = "areas\tmonsterClass\ttext\tnote";
         return static_cast<int>(headerAt(lines)) + 1;
     },
     "not areas, monsterClass, text, note"},
    {"a field too few", "events.tsv",
     [](Lines& lines) {
         std::string& line = lines[rowAt(lines, 3)];
         line.erase(line.rfind('\t'));
         return static_cast<int>(rowAt(lines, 3)) + 1;
     },
     "5 fields, the header names 6"},
    {"a field too many", "great_monsters.tsv",
     [](Lines& lines) {
         lines[rowAt(lines, 7)] += "\t0";
         return static_cast<int>(rowAt(lines, 7)) + 1;
     },
     "9 fields, the header names 8"},
    {"text in a whole number field", "partners.tsv",
     [](Lines& lines) {
         setField(lines, rowAt(lines, 0), 3, "五十");
         return static_cast<int>(rowAt(lines, 0)) + 1;
     },
     "field strength should be a whole number, not \"五十\""},
    {"a fraction in a whole number field", "items.tsv",
     [](Lines& lines) {
         setField(lines, rowAt(lines, 2), 5, "32.5");
         return static_cast<int>(rowAt(lines, 2)) + 1;
     },
     "field value should be a whole number, not \"32.5\""},
    {"an empty number field", "monsters.tsv",
     [](Lines& lines) {
         // Row 29 from 0 is the thirtieth monster, so the check has to reach the table's end.
         setField(lines, rowAt(lines, 29), 6, "");
         return static_cast<int>(rowAt(lines, 29)) + 1;
     },
     "field bossDropThreshold should be a whole number, not \"\""},
    {"text in a decimal field", "skills.tsv",
     [](Lines& lines) {
         setField(lines, rowAt(lines, 1), 3, "5%");
         return static_cast<int>(rowAt(lines, 1)) + 1;
     },
     "field attackBonus should be a number, not \"5%\""},
    {"a row short", "great_monsters.tsv",
     [](Lines& lines) {
         lines.pop_back();
         return static_cast<int>(lines.size()) + 1;
     },
     "7 rows, the game needs exactly 8"},
    {"a row over", "items.tsv",
     [](Lines& lines) {
         // The size is read after the push, so it already is the added line's number and needs no
         // + 1.
         lines.push_back(lines.back());
         return static_cast<int>(lines.size());
     },
     "one row too many, the game needs exactly 43"},
    {"no monster classes", "events.tsv",
     [](Lines& lines) {
         // Keeps everything up to the header and rows 0 and 1, which is one row fewer than the
         // least allowed.
         lines.resize(rowAt(lines, 2));
         return static_cast<int>(lines.size()) + 1;
     },
     "2 rows, the game needs at least 3"},
    {"two monsters swapped", "monsters.tsv",
     [](Lines& lines) {
         // Row 3 is the fourth place and now holds id 5. Both lines are out of place, but the load
         // stops at the first.
         std::swap(lines[rowAt(lines, 3)], lines[rowAt(lines, 4)]);
         return static_cast<int>(rowAt(lines, 3)) + 1;
     },
     "field id should be 4 (the row's place, counted from 1), not 5"},
    {"a great monster numbered twice", "great_monsters.tsv",
     [](Lines& lines) {
         setField(lines, rowAt(lines, 6), 0, "6");
         return static_cast<int>(rowAt(lines, 6)) + 1;
     },
     "field id should be 7"},
    // A table half-read: these started, and every square went without an event.
    {"events saved in GB18030", "events.tsv",
     [](Lines& lines) {
         int first = 0;
         for (std::size_t i = 0; i < lines.size(); ++i) {
             // Zero means none found yet. The first line with a non-ASCII byte is the one to
             // expect, because ASCII text has the same bytes in both encodings and still reads as
             // UTF-8.
             if (first == 0 && !isAscii(lines[i])) {
                 first = static_cast<int>(i) + 1;
             }
             lines[i] = inGb18030(lines[i]);
         }
         return first;
     },
     "is not UTF-8; save the file as UTF-8"},
    {"a stray byte in a name", "partners.tsv",
     [](Lines& lines) {
         // Columns count bytes from 1: the one-digit id and its tab are 2 bytes and the first
         // character is 3 more, so the stray byte is the sixth.
         setField(lines, rowAt(lines, 3), 1, "战\xFF士");
         return static_cast<int>(rowAt(lines, 3)) + 1;
     },
     "byte 0xFF at column 6 is not UTF-8"},
    {"a NUL in a name", "items.tsv",
     [](Lines& lines) {
         // The length is given because a string made from a bare literal would end at the NUL: 3
         // bytes, the NUL and 3 bytes make 7.
         setField(lines, rowAt(lines, 0), 1, std::string("长\0剑", 7));
         return static_cast<int>(rowAt(lines, 0)) + 1;
     },
     "a NUL byte at column 6"},
    {"a stray byte in a comment", "events.tsv",
     [](Lines& lines) {
         // A comment gives no row, yet its bytes are checked as well.
         lines[0] += "\xB6";
         return 1;
     },
     "is not UTF-8"},
    {"a card id past the monsters", "great_monsters.tsv",
     [](Lines& lines) {
         // 9 and 19 are valid ids; 31 alone is past the thirty monsters, so one bad entry must be
         // enough to refuse the list.
         setField(lines, rowAt(lines, 4), 3, "9,19,31");
         return static_cast<int>(rowAt(lines, 4)) + 1;
     },
     "field cardIds should list monster ids from 1 to 30"},
    {"a square of no known kind", "board.tsv",
     [](Lines& lines) {
         // The fault shows only when two tables are compared. It is charged to the board's line,
         // which names the kind, not to square_kinds.tsv.
         setField(lines, rowAt(lines, 4), 1, "沙漠");
         return static_cast<int>(rowAt(lines, 4)) + 1;
     },
     "square type \"沙漠\" has no row in square_kinds.tsv"},
    {"two squares on one tile", "board.tsv",
     [](Lines& lines) {
         setField(lines, rowAt(lines, 5), 2, "5");
         return static_cast<int>(rowAt(lines, 5)) + 1;
     },
     "the tile (5, 0) holds another square already"},
    {"a square inside the ring", "board.tsv",
     [](Lines& lines) {
         // Rows of the grid run from 0 to 7, so row 3 is on the border only in column 0 or 12.
         setField(lines, rowAt(lines, 20), 3, "3");
         return static_cast<int>(rowAt(lines, 20)) + 1;
     },
     "is not on the border of the 13 x 8 grid"},
    {"two squares on one upright tile", "board.tsv",
     [](Lines& lines) {
         // Fields 2 and 3 place the square on the wide board, 4 and 5 on the upright one. Changing
         // field 4 leaves the wide board correct, so the upright one must be checked by itself.
         setField(lines, rowAt(lines, 5), 4, "4");
         return static_cast<int>(rowAt(lines, 5)) + 1;
     },
     "the upright tile (4, 0) holds another square already"},
    {"an upright square inside the ring", "board.tsv",
     [](Lines& lines) {
         setField(lines, rowAt(lines, 12), 4, "3");
         return static_cast<int>(rowAt(lines, 12)) + 1;
     },
     "the upright tile (3, 6) is not on the border of the 8 x 13 grid"},
    {"a step that jumps a tile", "board.tsv",
     [](Lines& lines) {
         // Row 12 is the last of the 13, so this tile is on the border, and the distance from the
         // square before is what remains wrong.
         setField(lines, rowAt(lines, 20), 4, "3");
         return static_cast<int>(rowAt(lines, 20)) + 1;
     },
     "the upright tile (3, 12) is not next to the tile of the square before it"},
    {"a colour that is no colour", "square_kinds.tsv",
     [](Lines& lines) {
         setField(lines, rowAt(lines, 2), 1, "green");
         return static_cast<int>(rowAt(lines, 2)) + 1;
     },
     "field colour should be #rrggbb, not \"green\""},
    {"a text named twice", "texts.tsv",
     [](Lines& lines) {
         // The copy goes to the end, and it is the second use of the name that is reported, not
         // the first.
         lines.push_back(lines[rowAt(lines, 1)]);
         return static_cast<int>(lines.size());
     },
     "is given twice"},
    {"a placement by no known anchor", "layout/landscape/screen.tsv",
     [](Lines& lines) {
         // The tab in the search text ends the name, so a longer name that begins the same way is
         // not taken.
         const std::size_t at = lineStarting(lines, "dice_btn\t");
         setField(lines, at, 1, "middle");
         return static_cast<int>(at) + 1;
     },
     "field anchor should be one of top-left"},
    {"a piece placed twice", "layout/landscape/screen.tsv",
     [](Lines& lines) {
         lines.push_back(lines[lineStarting(lines, "dice_btn\t")]);
         return static_cast<int>(lines.size());
     },
     "is placed twice"},
    {"a balance value that is no number", "balance.tsv",
     [](Lines& lines) {
         const std::size_t at = lineStarting(lines, "card_shop.refresh_price\t");
         setField(lines, at, 1, "ten");
         return static_cast<int>(at) + 1;
     },
     "field value should be a number, not \"ten\""},
};

class TableFileBroken : public ::testing::TestWithParam<BrokenFile> {};

}  // namespace

TEST_P(TableFileBroken, StopsTheLoadNamingTheFileAndLine) {
    const BrokenFile& broken = GetParam();
    // The faults are written to a copy, so the real data folder stays whole for the other tests.
    const DataFolderCopy data("broken");
    // A file that cannot be opened has no line to point at; the error is expected to say 1.
    int line = 1;
    if (broken.breakIt) {
        Lines lines = data.lines(broken.file);
        line = broken.breakIt(lines);
        data.write(broken.file, lines);
    } else {
        std::filesystem::remove(data.dir() / broken.file);
    }
    try {
        GameTables::load(data.dir());
        FAIL() << "loaded a data folder with " << broken.name;
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), data.dir() / broken.file);
        EXPECT_EQ(error.line(), line);
        // The message has to open with the path, the line and a colon, as in "events.tsv:5: "
        // after the folder's path; the problem may stand anywhere in it.
        const std::string place =
            (data.dir() / broken.file).string() + ":" + std::to_string(line) + ": ";
        EXPECT_TRUE(std::string(error.what()).starts_with(place)) << error.what();
        EXPECT_NE(std::string(error.what()).find(broken.problem), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFault, TableFileBroken, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in these names,
                             // and they must differ. Only spaces are replaced here, so an entry's
                             // name must hold no other punctuation.
                             std::string name;
                             for (char c : info.param.name) {
                                 name += c == ' ' ? '_' : c;
                             }
                             return name;
                         });

TEST(TableFile, ReadsWhatAnEditorMayWriteAsTheSameTables) {
    const DataFolderCopy data("editor");
    // Saved on Windows, with a byte-order mark, blank lines between rows and a comment
    // between them.
    Lines events = data.lines("events.tsv");
    events.insert(events.begin() + static_cast<long>(rowAt(events, 5)), "");
    // The blank line just added counts as a row for rowAt, so place 9 is before what was row 8.
    events.insert(events.begin() + static_cast<long>(rowAt(events, 9)), "# towns from here");
    // The mark goes on last: with it in front, a first line that is a comment would no longer
    // begin with # and headerAt would take it for the header.
    events.front() = "\xEF\xBB\xBF" + events.front();
    data.write("events.tsv", events, "\r\n");
    EXPECT_TRUE(GameTables::load(data.dir()) == GameTables::load(TablesAtStart::dataDir()));
}

TEST(TableFile, AnEmptyLastFieldIsAnEmptyText) {
    const DataFolderCopy data("fields");
    data.writeText("t.tsv", "# a comment\na\tb\tc\n1\t\t\n\t2\tx y\n");
    const TableFile file = TableFile::read(data.dir() / "t.tsv", {"a", "b", "c"});
    // An ASSERT, because the lines below index into the result.
    ASSERT_EQ(file.lines().size(), 2u);
    EXPECT_EQ(file.lines()[0].number, 3);
    EXPECT_EQ(file.lines()[0].fields, (std::vector<std::string>{"1", "", ""}));
    EXPECT_EQ(file.lines()[1].number, 4);
    EXPECT_EQ(file.lines()[1].fields, (std::vector<std::string>{"", "2", "x y"}));
    EXPECT_EQ(file.endLine(), 5);
}

TEST(TableFile, NumbersReadWholeOrNotAtAll) {
    const DataFolderCopy data("numbers");
    data.writeText("n.tsv", "i\tf\n-7\t0.15\n 7\t1e3\n7x\tnan\n");
    // Reading splits the fields without converting them, so the bad numbers here raise nothing
    // until integer() or decimal() is asked for them.
    const TableFile file = TableFile::read(data.dir() / "n.tsv", {"i", "f"});
    const auto& lines = file.lines();
    EXPECT_EQ(file.integer(lines[0], 0, "i"), -7);
    EXPECT_EQ(file.decimal(lines[0], 1, "f"), 0.15f);
    EXPECT_EQ(file.decimal(lines[1], 1, "f"), 1000.0f);
    EXPECT_THROW(file.integer(lines[1], 0, "i"), DataFileError);  // a space is not a digit
    EXPECT_THROW(file.integer(lines[2], 0, "i"), DataFileError);
    // "nan" is refused although C's own strtof accepts it; a table's decimal has to be an actual
    // number.
    EXPECT_THROW(file.decimal(lines[2], 1, "f"), DataFileError);
}
