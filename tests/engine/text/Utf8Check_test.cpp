/*
 * Checks that utf8Problem answers valid text with an empty string and otherwise describes the
 * first bad byte and its column, counted from 1.
 */
#include "engine/text/Utf8Check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Check, NamesTheFirstByteThatIsNotText) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // The NUL case gives its length, since a string built from the bare literal would end before
    // the NUL. A sequence cut short is reported at its lead byte, not where the text ends.
    const Case cases[] = {
        {"", ""},
        {"handler\tkind", ""},
        {"你来到了魔王城堡 \xF0\x9F\x8E\xB2", ""},
        {std::string("ab\0c", 4), "a NUL byte at column 3"},
        // 你好 in GB18030
        {"\xC4\xE3\xBA\xC3", "byte 0xC4 at column 1 is not UTF-8; save the file as UTF-8"},
        {"ok\xFF", "byte 0xFF at column 3 is not UTF-8; save the file as UTF-8"},
        {"\xC0\xAF", "byte 0xC0 at column 1 is not UTF-8; save the file as UTF-8"},  // overlong /
        {"\xED\xA0\x80",
         "byte 0xED at column 1 is not UTF-8; save the file as UTF-8"},               // surrogate
        {"a\xE4\xBD", "byte 0xE4 at column 2 is not UTF-8; save the file as UTF-8"},  // cut short
        {"\xF4\x90\x80\x80", "byte 0xF4 at column 1 is not UTF-8; save the file as UTF-8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Problem(c.text), c.problem) << c.text;
    }
}

}  // namespace
