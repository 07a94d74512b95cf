#pragma once

#include <string>
#include <string_view>
#include <vector>

class Object;

// Plain substring work, for texts whose placeholders are words, not patterns.
namespace plaintext {

bool contains(std::string_view text, std::string_view part);
// Every occurrence, left to right; what a replacement brings is not searched again.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace plaintext

// Text operations on plain strings and the screen tree. Positions count UTF-16 units.
class TextTools {
public:
    // A run of one or more common Chinese characters (U+4E00..U+9FA5).
    static constexpr std::string_view kChineseRun = R"([\u4e00-\u9fa5]+)";

    // The group of the first match; "" when nothing matches.
    static std::string get(std::string_view text, std::string_view pattern, int groupIndex);
    // The text with its first match at or after startPosition replaced verbatim.
    static std::string set(std::string_view text, std::string_view pattern, int startPosition,
                           std::string_view replacement);
    // item repeated count times; "" when count is 0 or less.
    static std::string space(int count, std::string_view item);

    static std::vector<Object*> children(Object& object);
    // Null when the object has no children.
    static Object* lastChild(Object& object);
};
