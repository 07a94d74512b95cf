#pragma once

#include <array>
#include <string_view>

// The one table a save holds, as every build has written it: a row per key, its kind, and
// the value in the column of that kind. A kind other than these two is a newer build's.
namespace storetable {

inline constexpr int kIntKind = 0;
inline constexpr int kStringKind = 1;

inline constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT) WITHOUT ROWID";
inline constexpr std::array<std::string_view, 4> kColumns = {"key", "kind", "int_value",
                                                             "text_value"};

inline bool knownKind(long long kind) {
    return kind == kIntKind || kind == kStringKind;
}

}  // namespace storetable
