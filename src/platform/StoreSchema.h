#pragma once

#include <array>
#include <string_view>

// The one table of a save file, as every build reads it: a file whose kv table has other
// columns is not a save.
namespace storeschema {
inline constexpr std::string_view kTable = "kv";
inline constexpr std::array<std::string_view, 4> kColumns = {"key", "kind", "int_value",
                                                             "text_value"};
}  // namespace storeschema
