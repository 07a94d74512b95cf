#include "tables/GameWords.h"

#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/base/ParseReal.h"
#include "tables/GameTables.h"

namespace {

const std::string& named(const NamedTable& table, std::string_view name) {
    static const std::string kMissing;
    const auto found = table.find(name);
    assert(found != table.end() && "every name the code asks for is in the data");
    return found != table.end() ? found->second : kMissing;
}

// Tuned numbers are asked for by literal names, some every frame: each name's number is
// parsed once and kept by the address of the name's characters, so a later read of the same
// literal is a pointer hash and a short compare instead of a walk of the table and a parse.
// The compare keeps a name at a reused address (a freed string's) from reading another's.
double tuned(std::string_view name) {
    struct Kept {
        std::string name;
        double value = 0;
    };
    thread_local std::unordered_map<const char*, Kept> kept;
    thread_local std::uint64_t keptFrom = 0;
    if (keptFrom != GameTables::installCount()) {
        kept.clear();  // other tables: other numbers
        keptFrom = GameTables::installCount();
    }
    if (const auto found = kept.find(name.data());
        found != kept.end() && found->second.name == name) {
        return found->second.value;
    }
    double value = 0;
    parseReal(named(GameTables::instance().balance, name), value);
    kept[name.data()] = Kept{std::string(name), value};
    return value;
}

}  // namespace

const std::string& gameText(std::string_view name) {
    return named(GameTables::instance().texts, name);
}

std::string gameText(std::string_view name,
                     std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text = gameText(name);
    for (const auto& [key, value] : values) {
        const std::string token = "{" + std::string(key) + "}";
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + value.size())) {
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

std::int32_t tunedInt(std::string_view name) {
    const double value = tuned(name);
    assert(value == std::floor(value) && "an integer setting holds a whole number");
    return static_cast<std::int32_t>(value);
}

float tunedReal(std::string_view name) {
    return static_cast<float>(tuned(name));
}
