#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Regular expressions over the game's UTF-8 texts, in ICU syntax with Unix line ends:
// `.` excludes only "\n", and `$` matches at the end of the text or before a final "\n".
// Every position and length is counted in UTF-16 units, the unit the game's label
// layouts are written in. A pattern that does not compile is logged once and then
// behaves as one that never matches; so does a search that runs out of stack or time.
class Regex {
public:
    struct Group {
        std::string value;
        int index = -1;  // -1 when the group took no part in the match
    };

    struct Match {
        std::string value;
        int index = 0;
        std::vector<Group> groups;  // by group number: groups[0] is the whole match
    };

    // The given group of the first match; "" when there is no match, the group took no
    // part, or the pattern has no such group.
    static std::string group(std::string_view text, std::string_view pattern, int groupIndex);

    // The text with the first match found from startPosition on replaced by replacement,
    // taken verbatim ("$1" and "\" mean themselves). The text before startPosition is
    // never searched. A negative start counts as 0; a start past the end finds nothing.
    static std::string replaceFirst(std::string_view text, std::string_view pattern,
                                    int startPosition, std::string_view replacement);

    // Whether the pattern matches anywhere in the text.
    static bool find(std::string_view text, std::string_view pattern);

    static std::optional<Match> firstMatch(std::string_view text, std::string_view pattern);

    // Whether the pattern compiles; asking writes nothing to the log.
    static bool compiles(std::string_view pattern);

    static int utf16Length(std::string_view text);
    // The UTF-16 position of needle's first occurrence, -1 when absent, 0 for "".
    static int utf16IndexOf(std::string_view text, std::string_view needle);
};
