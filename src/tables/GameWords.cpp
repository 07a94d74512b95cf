#include "tables/GameWords.h"

#include <cassert>
#include <cmath>

#include "engine/base/ParseReal.h"
#include "tables/GameTables.h"

namespace {

const std::string& named(const NamedTable& table, std::string_view name) {
    static const std::string kMissing;
    const auto found = table.find(name);
    assert(found != table.end() && "every name the code asks for is in the data");
    return found != table.end() ? found->second : kMissing;
}

double tuned(std::string_view name) {
    double value = 0;
    parseReal(named(GameTables::instance().balance, name), value);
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
