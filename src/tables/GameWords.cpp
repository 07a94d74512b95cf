#include "tables/GameWords.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/ParseReal.h"
#include "tables/GameTables.h"

namespace {

const std::string& named(const NamedTable& table, std::string_view name) {
    static const std::string kMissing;
    const auto found = table.find(name);
    assert(found != table.end() && "every name the code asks for is in the data");
    return found != table.end() ? found->second : kMissing;
}

// Texts and numbers are asked for by literal names, some every frame: what a name finds is
// kept by the address of the name's characters, so a later ask of the same literal is a
// pointer hash and a short compare instead of a walk of the table (and, for a number, a
// parse). The compare keeps a name at a reused address (a freed string's) from finding
// another's; a new install of the tables drops all that was kept.
template <typename Found>
class KeptByName {
public:
    const Found* find(std::string_view name) {
        if (keptFrom_ != GameTables::installCount()) {
            kept_.clear();
            keptFrom_ = GameTables::installCount();
        }
        const auto found = kept_.find(name.data());
        return found != kept_.end() && found->second.name == name ? &found->second.found : nullptr;
    }
    const Found& keep(std::string_view name, Found found) {
        Entry& entry = kept_[name.data()];
        entry = Entry{std::string(name), std::move(found)};
        return entry.found;
    }

private:
    struct Entry {
        std::string name;
        Found found{};
    };
    std::unordered_map<const char*, Entry> kept_;
    std::uint64_t keptFrom_ = 0;
};

double tuned(std::string_view name) {
    thread_local KeptByName<double> kept;
    if (const double* value = kept.find(name)) {
        return *value;
    }
    double value = 0;
    parseReal(named(GameTables::instance().balance, name), value);
    return kept.keep(name, value);
}

}  // namespace

const std::string& gameText(std::string_view name) {
    thread_local KeptByName<const std::string*> kept;
    if (const std::string* const* text = kept.find(name)) {
        return **text;
    }
    return *kept.keep(name, &named(GameTables::instance().texts, name));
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
