/*
 * Reads the content tables from tab-separated files, checks them row by row and holds the one
 * installed set that the game reads through instance(). Each TableLayout binds a file's fields to
 * a row's members; a row check returns an empty string when the row fits, or the problem in words.
 * Load order matters, because some checks use tables read earlier: events before escape stories,
 * monsters before great monsters, square kinds before the board. Loading only builds a value; the
 * game sees nothing of it until install replaces the current set and raises the count.
 */
#include "tables/GameTables.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/ParseReal.h"
#include "tables/TableLayout.h"

namespace {

// As mostRows it sets no upper limit: no row count can exceed the largest size_t.
constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

// Null until the first install. As a function's static it is made on the first call, whatever the
// order of other globals.
std::unique_ptr<const GameTables>& installed() {
    static std::unique_ptr<const GameTables> tables;
    return tables;
}

std::atomic<std::uint64_t>& installs() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

// Each of the comma-separated ids must name a monster row: summons look them up by it.
std::string cardIdsProblem(std::string_view ids, std::size_t monsterCount) {
    // Walks the list comma by comma. For "3,17" the first pass takes "3" and moves start to 2; the
    // second finds no comma, so min turns npos into the length 4, takes "17" and ends. An empty
    // list or a trailing comma yields an empty id, which from_chars refuses.
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = std::min(ids.find(',', start), ids.size());
        const std::string_view id = ids.substr(start, comma - start);
        int value = 0;
        const auto [stop, error] = std::from_chars(id.data(), id.data() + id.size(), value);
        // from_chars stops at the first character that is no digit, so "4x" parses as 4 and only
        // the stop test catches it. Testing for values below 1 first keeps a negative id from
        // turning into a huge size_t.
        if (error != std::errc() || stop != id.data() + id.size() || value < 1 ||
            static_cast<std::size_t>(value) > monsterCount) {
            return "field cardIds should list monster ids from 1 to " +
                   std::to_string(monsterCount) + " joined by \",\", not \"" + std::string(ids) +
                   "\"";
        }
        if (comma == ids.size()) {
            return {};
        }
        start = comma + 1;
    }
}

// Rows are addressed by position and saves hold positions (a card index is its monster's
// row), so a table numbered from 1 must keep its numbers in order: a moved row shows here.
template <typename Row>
typename TableLayout<Row>::RowCheck numberedInOrder(std::int32_t Row::*id) {
    // Positions count from 0 and ids from 1: the row at position 4 must carry 5. A gap, a
    // duplicate or a swapped pair makes some row's id differ from its place.
    return [id](const Row& row, std::size_t position) -> std::string {
        const auto expected = static_cast<std::int32_t>(position) + 1;
        if (row.*id == expected) {
            return {};
        }
        return "field id should be " + std::to_string(expected) +
               " (the row's place, counted from 1), not " + std::to_string(row.*id) +
               ": rows must keep their order";
    };
}

// The files' fields, in file order, and the rows the game can work with.
const TableLayout<EventRow> kEvents{
    .fileName = "events.tsv",
    .fields = {{"handler", &EventRow::handler},
               {"kind", &EventRow::kind},
               {"keys", &EventRow::keys},
               {"text", &EventRow::text},
               {"alternativeText", &EventRow::alternativeText},
               {"thirdText", &EventRow::thirdText}},
    .fewestRows = 3,
    .mostRows = kAnyNumber,
};
// Equal least and most pin the count: adding or removing a skill takes a change here as well as in
// the file.
const TableLayout<SkillRow> kSkills{
    .fileName = "skills.tsv",
    .fields = {{"id", &SkillRow::id},
               {"name", &SkillRow::name},
               {"note", &SkillRow::note},
               {"attackBonus", &SkillRow::attackBonus},
               {"defenceBonus", &SkillRow::defenceBonus},
               {"extra1", &SkillRow::extra1},
               {"bonus", &SkillRow::bonus},
               {"extra2", &SkillRow::extra2}},
    .fewestRows = 44,
    .mostRows = 44,
};
const TableLayout<ItemRow> kItems{
    .fileName = "items.tsv",
    .fields = {{"id", &ItemRow::id},
               {"name", &ItemRow::name},
               {"kind", &ItemRow::kind},
               {"extra1", &ItemRow::extra1},
               {"extra2", &ItemRow::extra2},
               {"value", &ItemRow::value},
               {"extra3", &ItemRow::extra3},
               {"extra4", &ItemRow::extra4},
               {"extra5", &ItemRow::extra5},
               {"extra6", &ItemRow::extra6},
               {"extra7", &ItemRow::extra7},
               {"extra8", &ItemRow::extra8},
               {"extra9", &ItemRow::extra9},
               {"extra10", &ItemRow::extra10}},
    .fewestRows = 43,
    .mostRows = 43,
};
const TableLayout<PartnerRow> kPartners{
    .fileName = "partners.tsv",
    .fields = {{"id", &PartnerRow::id},
               {"name", &PartnerRow::name},
               {"extra1", &PartnerRow::extra1},
               {"strength", &PartnerRow::strength},
               {"extra2", &PartnerRow::extra2},
               {"extra3", &PartnerRow::extra3},
               {"extra4", &PartnerRow::extra4}},
    .fewestRows = 20,
    .mostRows = 20,
};
const TableLayout<MonsterRow> kMonsters{
    .fileName = "monsters.tsv",
    .fields = {{"id", &MonsterRow::id},
               {"species", &MonsterRow::species},
               {"personalName", &MonsterRow::personalName},
               {"occupation", &MonsterRow::occupation},
               {"smallDropThreshold", &MonsterRow::smallDropThreshold},
               {"eliteDropThreshold", &MonsterRow::eliteDropThreshold},
               {"bossDropThreshold", &MonsterRow::bossDropThreshold}},
    .fewestRows = 30,
    .mostRows = 30,
};
// The eight rows are two groups of four, which the check in GameTables::load tells apart by
// position.
const TableLayout<EscapeStoryRow> kEscapeStories{
    .fileName = "escape_stories.tsv",
    .fields = {{"monsterClass", &EscapeStoryRow::monsterClass},
               {"areas", &EscapeStoryRow::areas},
               {"text", &EscapeStoryRow::text},
               {"note", &EscapeStoryRow::note}},
    .fewestRows = 8,
    .mostRows = 8,
};
const TableLayout<GreatMonsterRow> kGreatMonsters{
    .fileName = "great_monsters.tsv",
    .fields = {{"id", &GreatMonsterRow::id},
               {"category", &GreatMonsterRow::category},
               {"name", &GreatMonsterRow::name},
               {"cardIds", &GreatMonsterRow::cardIds},
               {"extra1", &GreatMonsterRow::extra1},
               {"health", &GreatMonsterRow::health},
               {"extra2", &GreatMonsterRow::extra2},
               {"extra3", &GreatMonsterRow::extra3}},
    .fewestRows = 8,
    .mostRows = 8,
};

// 38 is also the number of border tiles on a 13 x 8 grid, 2 x 13 + 2 x 8 - 4, and on the same grid
// turned upright. It must agree with RingTiles::kSquares.
const TableLayout<BoardSquareRow> kBoard{
    .fileName = "board.tsv",
    .fields = {{"square", &BoardSquareRow::square},
               {"type", &BoardSquareRow::type},
               {"column", &BoardSquareRow::column},
               {"row", &BoardSquareRow::row},
               {"upright_column", &BoardSquareRow::uprightColumn},
               {"upright_row", &BoardSquareRow::uprightRow}},
    .fewestRows = 38,
    .mostRows = 38,
};
const TableLayout<SquareKindRow> kSquareKinds{
    .fileName = "square_kinds.tsv",
    .fields = {{"type", &SquareKindRow::type}, {"colour", &SquareKindRow::colour}},
    .fewestRows = 1,
    .mostRows = kAnyNumber,
};
const TableLayout<NamedRow> kTexts{
    .fileName = "texts.tsv",
    .fields = {{"name", &NamedRow::name}, {"text", &NamedRow::value}},
    .fewestRows = 0,
    .mostRows = kAnyNumber,
};
const TableLayout<NamedRow> kBalance{
    .fileName = "balance.tsv",
    .fields = {{"name", &NamedRow::name}, {"value", &NamedRow::value}},
    .fewestRows = 0,
    .mostRows = kAnyNumber,
};

// A pattern rather than a file: loadLayout copies it and puts in the name of each file it finds.
const TableLayout<PlacementRow> kPlacements{
    .fileName = "",
    .fields = {{"name", &PlacementRow::name},
               {"anchor", &PlacementRow::anchor},
               {"x", &PlacementRow::x},
               {"y", &PlacementRow::y},
               {"width", &PlacementRow::width},
               {"height", &PlacementRow::height}},
    .fewestRows = 0,
    .mostRows = kAnyNumber,
};

// Each piece is placed once, by one of the nine anchors, with a size.
typename TableLayout<PlacementRow>::RowCheck placementCheck() {
    // The set lives behind a shared pointer so that copies of the check still record names
    // together; loadLayout passes one check to each of a layout's files for that reason.
    auto seen = std::make_shared<std::set<std::string>>();
    return [seen](const PlacementRow& row, std::size_t) -> std::string {
        static const std::set<std::string_view> kAnchors = {
            "top-left", "top",         "top-right", "left",        "centre",
            "right",    "bottom-left", "bottom",    "bottom-right"};
        if (!seen->insert(row.name).second) {
            return "the name \"" + row.name + "\" is placed twice";
        }
        if (!kAnchors.contains(row.anchor)) {
            return "field anchor should be one of top-left, top, top-right, left, centre, "
                   "right, bottom-left, bottom, bottom-right, not \"" +
                   row.anchor + "\"";
        }
        // Zero passes, and x and y are not limited here.
        if (row.width < 0 || row.height < 0) {
            return "a placement's width and height are not negative";
        }
        return {};
    };
}

// The length is tested first, so the first character and the six after it exist when they are
// read. "#1a2B3c" passes; "#fff" has 4 characters and does not.
bool isColour(std::string_view text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// Where one shape of the ring puts a square: its tile on the border of a grid of that
// many columns and rows, none twice, and a step from the square before it.
class RingTiles {
public:
    // `tile` names a tile of this shape in a problem: "the upright tile".
    RingTiles(std::string tile, std::int32_t columns, std::int32_t rows)
        : tileName_(std::move(tile)), columns_(columns), rows_(rows) {}

    // Must be called once per square in walking order, since each tile is compared with the one
    // before. An empty string means the tile fits. The tile is recorded before its step is
    // checked, so after a problem the object is not fit to carry on the walk.
    std::string take(std::int32_t column, std::int32_t row) {
        const std::string tile =
            tileName_ + " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        // The range is tested as well as the edges: (0, 20) has column 0 but lies outside a 13 x 8
        // grid.
        const bool onBorder =
            column >= 0 && column < columns_ && row >= 0 && row < rows_ &&
            (column == 0 || column == columns_ - 1 || row == 0 || row == rows_ - 1);
        if (!onBorder) {
            return tile + " is not on the border of the " + std::to_string(columns_) + " x " +
                   std::to_string(rows_) + " grid";
        }
        if (!taken_.insert({column, row}).second) {
            return tile + " holds another square already";
        }
        const bool first = taken_.size() == 1;
        // The column and row distances add up to 1 only for a step to the side or up or down: (11,
        // 0) to (12, 0) gives 1 + 0, while the diagonal (11, 0) to (12, 1) gives 2.
        if (!first && std::abs(column - last_.first) + std::abs(row - last_.second) != 1) {
            return tile + " is not next to the tile of the square before it";
        }
        if (first) {
            first_ = {column, row};
        }
        last_ = {column, row};
        // The last square's step leads back to the first.
        const bool closes = std::abs(column - first_.first) + std::abs(row - first_.second) == 1;
        // Only the 38th tile is held to this; the ones before it may lie away from the first.
        if (taken_.size() == kSquares && !closes) {
            return tile + " of the last square is not next to the first square's";
        }
        return {};
    }

private:
    static constexpr std::size_t kSquares = 38;
    std::string tileName_;
    std::int32_t columns_;
    std::int32_t rows_;
    std::set<std::pair<std::int32_t, std::int32_t>> taken_;
    std::pair<std::int32_t, std::int32_t> first_;
    std::pair<std::int32_t, std::int32_t> last_;
};

// The ring's tiles in both its shapes: each on its grid's border, none twice, every step
// of the walk to a neighbouring tile.
typename TableLayout<BoardSquareRow>::RowCheck boardCheck(const SquareKindTable& kinds) {
    // The number check runs first, so the squares reach RingTiles in walking order. The two shapes
    // keep separate tiles behind shared pointers, so copies of the check continue the same walk.
    // `kinds` is held by reference: it must be loaded already and outlive the check.
    auto numbered = numberedInOrder(&BoardSquareRow::square);
    auto landscape = std::make_shared<RingTiles>("the tile", 13, 8);
    auto upright = std::make_shared<RingTiles>("the upright tile", 8, 13);
    return [numbered, landscape, upright, &kinds](const BoardSquareRow& row,
                                                  std::size_t position) -> std::string {
        if (std::string problem = numbered(row, position); !problem.empty()) {
            return problem;
        }
        const bool known =
            std::any_of(kinds.rows.begin(), kinds.rows.end(),
                        [&](const SquareKindRow& kind) { return kind.type == row.type; });
        if (!known) {
            return "square type \"" + row.type + "\" has no row in square_kinds.tsv";
        }
        if (std::string problem = landscape->take(row.column, row.row); !problem.empty()) {
            return problem;
        }
        return upright->take(row.uprightColumn, row.uprightRow);
    };
}

// Every file of the layout's folder, in the order of their names; each name is placed once
// across all of them.
LayoutTable loadLayout(const std::filesystem::path& dataDir, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path("layout") / name;
    std::vector<std::string> fileNames;
    std::error_code error;
    // With an error code, a missing folder gives no entries instead of a filesystem exception, and
    // the empty list below turns that into a DataFileError.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") {
            fileNames.push_back((folder / entry.path().filename()).generic_string());
        }
    }
    if (fileNames.empty()) {
        throw DataFileError(dataDir / folder, 1, "the layout's folder holds no .tsv file");
    }
    // Directories are listed in no fixed order; sorting gives the same row order, and the same
    // first duplicate, on every machine.
    std::sort(fileNames.begin(), fileNames.end());
    const auto check = placementCheck();
    LayoutTable layout;
    for (const std::string& fileName : fileNames) {
        // The name put into the copy is relative to the data folder and includes the layout's own
        // folders, such as layout/landscape/top.tsv.
        TableLayout<PlacementRow> file = kPlacements;
        file.fileName = fileName;
        const DataTable<PlacementRow> rows = file.load(dataDir, check);
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            layout.rows.push_back(rows.rows[i]);
            // Rows of several files end up in one table, so each keeps its own file beside its
            // line; the three lists must grow together.
            layout.rowFiles.push_back(rows.file);
            layout.rowLines.push_back(rows.rowLines[i]);
        }
    }
    return layout;
}

// A named file holds each name once; a balance value is a number.
NamedTable loadNamed(const TableLayout<NamedRow>& layout, const std::filesystem::path& dataDir,
                     bool numbers) {
    // The set is new for each call, so texts and balance may share a name.
    auto seen = std::make_shared<std::set<std::string>>();
    const DataTable<NamedRow> rows =
        layout.load(dataDir, [seen, numbers](const NamedRow& row, std::size_t) -> std::string {
            if (row.name.empty()) {
                return "field name is empty";
            }
            if (!seen->insert(row.name).second) {
                return "the name \"" + row.name + "\" is given twice";
            }
            // The parsed number is thrown away; the map keeps the text as it was written.
            double number = 0;
            if (numbers && !parseReal(row.value, number)) {
                return "field value should be a number, not \"" + row.value + "\"";
            }
            return {};
        });
    NamedTable named;
    for (const NamedRow& row : rows.rows) {
        // emplace would silently keep the first of two equal names; the check above has refused
        // duplicates already.
        named.emplace(row.name, row.value);
    }
    return named;
}

}  // namespace

GameTables GameTables::load(const std::filesystem::path& dataDir) {
    GameTables tables;
    tables.events = kEvents.load(dataDir);
    tables.skills = kSkills.load(dataDir, numberedInOrder(&SkillRow::id));
    tables.items = kItems.load(dataDir, numberedInOrder(&ItemRow::id));
    tables.partners = kPartners.load(dataDir, numberedInOrder(&PartnerRow::id));
    tables.monsters = kMonsters.load(dataDir, numberedInOrder(&MonsterRow::id));
    // Escape stories are picked by place, four for each class of monster one can escape
    // (elite rows 1 and boss rows 2 of the event table): a row names the class of its place.
    const std::string& elite = tables.events.rows[1].kind;
    // Both references point into tables.events, which must not change while the stories load. Rows
    // 1 and 2 can be read because kEvents asks for at least 3 rows.
    const std::string& boss = tables.events.rows[2].kind;
    tables.escapeStories = kEscapeStories.load(
        dataDir, [&elite, &boss](const EscapeStoryRow& row, std::size_t position) {
            // Positions 0 to 3 are rows 1 to 4 of the message: position 3 expects the elite class,
            // position 4 the boss class.
            const std::string& expected = position < 4 ? elite : boss;
            if (row.monsterClass == expected) {
                return std::string();
            }
            return "field monsterClass should be " + expected +
                   " as the event table names it (rows 1 to 4 escape " + elite + ", rows 5 to 8 " +
                   boss + "), not \"" + row.monsterClass + "\"";
        });
    const std::size_t monsterCount = tables.monsters.rows.size();
    const auto numbered = numberedInOrder(&GreatMonsterRow::id);
    tables.greatMonsters = kGreatMonsters.load(
        dataDir, [monsterCount, numbered](const GreatMonsterRow& row, std::size_t position) {
            std::string problem = numbered(row, position);
            return problem.empty() ? cardIdsProblem(row.cardIds, monsterCount) : problem;
        });
    tables.squareKinds = kSquareKinds.load(dataDir, [](const SquareKindRow& row, std::size_t) {
        return isColour(row.colour) ? std::string()
                                    : "field colour should be #rrggbb, not \"" + row.colour + "\"";
    });
    tables.board = kBoard.load(dataDir, boardCheck(tables.squareKinds));
    tables.texts = loadNamed(kTexts, dataDir, false);
    tables.balance = loadNamed(kBalance, dataDir, true);
    // Landscape is loaded by name, so a data folder without it fails here. The loop below skips it
    // and takes each other folder as a further layout under the folder's name.
    tables.layouts.emplace("landscape", loadLayout(dataDir, "landscape"));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "layout", error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "landscape") {
            tables.layouts.emplace(name, loadLayout(dataDir, name));
        }
    }
    return tables;
}

// Replacing the pointer destroys the former tables, so references taken from instance() before a
// second install are dead after it. The count rises only once the new set is in place.
void GameTables::install(GameTables tables) {
    installed() = std::make_unique<const GameTables>(std::move(tables));
    ++installs();
}

// Starts at 0 and grows by one with each install, so a caller that remembers it can tell when what
// it took from the tables is out of date.
std::uint64_t GameTables::installCount() {
    return installs();
}

const GameTables& GameTables::instance() {
    // The assert is gone in builds with NDEBUG, where a call before the first install would
    // dereference a null pointer.
    assert(installed() && "GameTables::install runs at start, before any screen is built");
    return *installed();
}
