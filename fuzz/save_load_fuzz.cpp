// A save holding anything: rows of the game's own keys and others, of every kind the
// table can hold (integers in and out of range and at the edges of 32 and 64 bits, texts,
// nulls, blobs, unknown kinds). The store must open it, move it aside, or refuse it as a
// newer version's without changing a byte; the game must load and play a few seconds on
// it without a crash or a sanitizer report; and the next load must read every value the
// game left, so no change it made was dropped.
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "GameOnStore.h"
#include "engine/base/Log.h"
#include "save/GameKeys.h"

namespace {

// Keys the game reads, so that most rows land where a loader looks.
constexpr std::array<std::string_view, 40> kKeys = {
    "PLAYTIMES",
    "DIAMONDS",
    "LEVEL",
    "NEEDEXP",
    "NORMALASSETS",
    "NICEASSETS",
    "MONEY",
    "POWER",
    "YEAR",
    "MONTH",
    "DAY",
    "UISETER_PREGAMETTIME",
    "WEAPONNAME",
    "SHIELDNAME",
    "PARTERNNAME",
    "HORSENAME",
    "TALENTS0",
    "OBJECTS0",
    "PROESS_TEXT",
    "chess (3)level",
    "chess (3)supportPeople",
    "Mission1title",
    "Mission1content",
    "Mission1reward",
    "Mission1createTime",
    "Mission1TOTALTIME",
    "WarcraftCardData0",
    "WarcraftCardData29",
    "BATTLEFIELDPLANEDATASTARTTIME",
    "BATTLEFIELDPLANEDATAFARMER",
    "WAKEUP_0LEVEL",
    "DIETIME",
    "NEEDTIMETORETIRE",
    "DIAMONDTORETIRE",
    "LIFE_LEVEL",
    "LIFEREWARDTIME",
    "ONDAYCALLBACK",
    "ADSManagestarttimeToLoadads",
    "VIDIEOTIME",
    "MenuDatashare",
};

// One file per process, written again for every input and gone when the run ends.
struct ScratchSave {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("herodice-save-fuzz-" + std::to_string(getpid()));
    std::filesystem::path path = dir / "save.db";
    ScratchSave() { std::filesystem::create_directories(dir); }
    ~ScratchSave() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::filesystem::remove(entry.path());
        }
    }
};

// Where a 32-bit reading of a 64-bit column goes wrong.
constexpr std::array<std::int64_t, 6> kEdges = {
    std::numeric_limits<std::int32_t>::max(),
    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1,
    std::numeric_limits<std::int32_t>::min(),
    std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1,
    std::numeric_limits<std::int64_t>::max(),
    std::numeric_limits<std::int64_t>::min(),
};

void bindValue(sqlite3_stmt* insert, int column, FuzzInput& input) {
    switch (input.smallInt(0, 5)) {
        case 5:
            sqlite3_bind_int64(insert, column, kEdges[input.smallInt(0, kEdges.size() - 1)]);
            break;
        case 0:
            sqlite3_bind_int64(insert, column, input.int32());
            break;
        case 1:
            // Past the 32 bits a value may have.
            sqlite3_bind_int64(insert, column,
                               (static_cast<sqlite3_int64>(input.int32()) << 32) | input.int32());
            break;
        case 2: {
            const std::string text = input.piece();
            sqlite3_bind_text(insert, column, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = input.piece();
            sqlite3_bind_blob(insert, column, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(insert, column);
            break;
    }
}

void writeSave(const std::filesystem::path& path, FuzzInput& input) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "int_value INTEGER, text_value TEXT) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3, ?4)", -1, &insert,
                       nullptr);
    for (int row = 0; row < 64 && !input.done(); ++row) {
        const int pick = input.smallInt(0, kKeys.size());
        const std::string key =
            pick < static_cast<int>(kKeys.size()) ? std::string(kKeys[pick]) : input.piece();
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // Mostly the two kinds the store knows, sometimes one it does not.
        const int kind = input.smallInt(0, 7);
        sqlite3_bind_int(insert, 2, kind < 3 ? 0 : kind < 6 ? 1 : kind);
        bindValue(insert, 3, input);
        bindValue(insert, 4, input);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void lost(const std::string& what) {
    std::fprintf(stderr, "save_load: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A save full of bad values logs a line for each: millions of them only slow the run.
    Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchSave scratch;
    scratch.clear();
    FuzzInput input(data, size);
    writeSave(scratch.path, input);
    std::unique_ptr<Store> store;
    const std::string written = bytesOf(scratch.path);
    try {
        store = Store::open(scratch.path, GameKeys::used);
    } catch (const NewerSaveError&) {
        if (bytesOf(scratch.path) != written) {
            lost("a save refused as a newer version's was changed");
        }
        return 0;
    }
    std::map<std::string, Store::Value> left;
    {
        GameOnStore game(std::move(store));
        // A few seconds of play: the clock answers, timers and panels read what they stored.
        for (int i = 0; i < 4; ++i) {
            game.frame(1.0);
        }
        game.app().shutdown();
        Store& played = game.app().store();
        for (const std::string& key : played.keys()) {
            left.emplace(key, *played.value(key));
        }
    }
    const auto again = Store::open(scratch.path, GameKeys::used);
    for (const auto& [key, value] : left) {
        if (again->value(key) != value) {
            lost("the next load reads " + key + " otherwise than the game left it");
        }
    }
    for (const std::string& key : again->keys()) {
        if (!left.contains(key)) {
            lost("the next load finds " + key + ", which the game did not leave");
        }
    }
    return 0;
}
