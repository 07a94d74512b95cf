/*
 * Checks a number parser that takes the whole text or refuses it, whatever the global locale. A
 * table fixes which spellings count, a locale with a decimal comma shows the point is still read
 * as a point, and random decimals are compared bit for bit with a classic-locale stream. The last
 * test covers the float overload.
 */
#include "engine/base/ParseReal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

struct Case {
    const char* text;
    bool read;
    double value;
};

class ParseRealCases : public testing::TestWithParam<Case> {};

TEST_P(ParseRealCases, ReadsTheWholeTextAsFromCharsWould) {
    const Case& example = GetParam();
    // A value that no case expects, so a refused text that still wrote to the output would show.
    double value = -7;
    EXPECT_EQ(parseReal(example.text, value), example.read) << '"' << example.text << '"';
    EXPECT_DOUBLE_EQ(value, example.read ? example.value : -7) << "untouched when refused";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseRealCases,
    testing::Values(Case{"12", true, 12}, Case{"-0.25", true, -0.25}, Case{"0.05", true, 0.05},
                    Case{"1e-3", true, 0.001}, Case{".5", true, 0.5}, Case{"", false, 0},
                    Case{" 1", false, 0}, Case{"+1", false, 0}, Case{"1 ", false, 0},
                    Case{"1.5x", false, 0}, Case{"x", false, 0}, Case{"1,5", false, 0},
                    Case{"0x10", false, 0}, Case{"-", false, 0}, Case{".", false, 0},
                    Case{"-.", false, 0}, Case{"1.2.3", false, 0}, Case{"--1", false, 0},
                    Case{"1.", true, 1}, Case{"-0", true, 0}));

// A locale that writes a decimal comma, as a player's may.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(ParseReal, APointIsThePointWhateverTheLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    double value = 0;
    const bool read = parseReal("2.5", value);
    // Restored before the checks, so the expectations and later tests run under the usual locale.
    std::locale::global(before);
    EXPECT_TRUE(read);
    EXPECT_DOUBLE_EQ(value, 2.5);
}

// Plain decimals are read without the stream: to the very bit what the stream reads, at
// every length, sign and place of the point, the longest the shortcut takes and past it.
TEST(ParseReal, APlainDecimalReadsToTheBitAsTheStreamReadsIt) {
    std::mt19937_64 random(29);
    for (int i = 0; i < 20000; ++i) {
        const int length = 1 + static_cast<int>(random() % 18);
        std::string text = random() % 2 == 0 ? "-" : "";
        for (int d = 0; d < length; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        // Ranges over 0 to length + 1: up to length is a place for the point, and length + 1
        // leaves the text an integer.
        const std::size_t point = random() % (length + 2);
        if (point <= static_cast<std::size_t>(length)) {
            // Counts from the first digit, past any sign: for "-123" with point 1 the index is 4 -
            // 3 + 1 = 2, giving "-1.23".
            text.insert(text.size() - static_cast<std::size_t>(length) + point, ".");
        }
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        double expected = 0;
        in >> expected;
        double value = 0;
        ASSERT_TRUE(parseReal(text, value)) << text;
        // Comparing bits also tells -0.0 from 0.0, which == would call equal.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

TEST(ParseReal, AFloatIsTheNearestToTheReal) {
    float value = 0;
    ASSERT_TRUE(parseReal("0.1", value));
    EXPECT_EQ(value, 0.1f);
}

}  // namespace
