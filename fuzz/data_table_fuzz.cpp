// Any text in place of one of the game's data files: the tables load, or the load is
// refused with a DataFileError, nothing else.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/TablesAtStart.h"
#include "tables/DataFileError.h"
#include "tables/GameTables.h"

namespace {

constexpr std::array<const char*, 7> kFiles = {
    "events.tsv",   "skills.tsv",         "items.tsv",         "partners.tsv",
    "monsters.tsv", "escape_stories.tsv", "great_monsters.tsv"};

// A copy of the data folder per process, one file of it rewritten for every input.
struct ScratchFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("herodice-tables-fuzz-" + std::to_string(getpid()));
    ScratchFolder() {
        std::filesystem::remove_all(dir);
        std::filesystem::copy(TablesAtStart::dataDir(), dir,
                              std::filesystem::copy_options::recursive);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the file, the rest is its text; the other files stay whole.
    const char* file = kFiles[data[0] % kFiles.size()];
    static std::string last;
    if (!last.empty() && last != file) {
        std::filesystem::copy_file(TablesAtStart::dataDir() / last, scratch.dir / last,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    last = file;
    {
        std::ofstream out(scratch.dir / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    try {
        (void)GameTables::load(scratch.dir);
    } catch (const DataFileError&) {
    }
    return 0;
}
