/*
 * Checks the rounding that picks the top of a chart's scale, then draws a whole chart and tests
 * single pixels of the saved picture. The drawing goes to an offscreen canvas, out to a PNG and
 * back in through SDL_image, so the file itself is checked. The pixel positions follow from the
 * panel layout and move with it.
 */
#include "tools/BalanceChart.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "backends/sdl/SdlOffscreenCanvas.h"

namespace {

struct CeilingCase {
    double value;
    double expected;
};

class NiceCeilings : public ::testing::TestWithParam<CeilingCase> {};

TEST_P(NiceCeilings, AreOneTwoOrFiveTimesAPowerOfTen) {
    EXPECT_DOUBLE_EQ(BalanceChart::niceCeiling(GetParam().value), GetParam().expected);
}

// Zero and negative values fall back to 1, and a value already on a step stays there, as 20 does.
// Just above it, 21 goes on to 50.
INSTANTIATE_TEST_SUITE_P(BalanceChart, NiceCeilings,
                         ::testing::Values(CeilingCase{0, 1}, CeilingCase{-3, 1}, CeilingCase{1, 1},
                                           CeilingCase{1.5, 2}, CeilingCase{8, 10},
                                           CeilingCase{20, 20}, CeilingCase{21, 50},
                                           CeilingCase{0.3, 0.5}, CeilingCase{123456, 200000}));

// The result is the first power of ten not below the value, so 10 stays 10 while 11 gives 100.
// Smaller values, zero included, are raised to 10.
TEST(BalanceChart, TheLogScaleTopsAtAPowerOfTenOfAtLeastTen) {
    for (const CeilingCase& c : {CeilingCase{0, 10}, CeilingCase{7, 10}, CeilingCase{10, 10},
                                 CeilingCase{11, 100}, CeilingCase{24'584'182, 100'000'000}}) {
        EXPECT_DOUBLE_EQ(BalanceChart::powerOfTenCeiling(c.value), c.expected) << c.value;
    }
}

struct Pixel {
    int r, g, b;
};

// Converts to one known 32-bit format first, so the shifts hold whatever format the PNG was loaded
// in. Rows are stepped by the pitch in bytes because they may be padded.
Pixel pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    SDL_FreeSurface(rgb);
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
}

// Ten years of a level band 2..8 around a median of 5: the level panel's scale runs to 10,
// so in the design space (panel from y 62, 155 high) the median sits at y 139.5 and the
// band spans y 93..186. The picture is twice the design size.
TEST(BalanceChartPicture, DrawsTheMedianOverItsBandIntoAPng) {
    std::vector<BalanceSim::Row> rows;
    for (int year = 1; year <= 10; ++year) {
        BalanceSim::Row row;
        row.year = year;
        row.runs = 5;
        row.level = {2, 5, 8};
        row.money = {0, 100, 200};
        row.fame = {5, 6, 7};
        rows.push_back(row);
    }
    // The process id keeps test runs going on at the same time from overwriting each other's
    // picture.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("herodice-chart-" + std::to_string(::getpid()) + ".png");
    {
        SdlOffscreenCanvas canvas(1920, 1280);
        BalanceChart chart(rows, "test chart");
        chart.draw(canvas.renderer());
        ASSERT_TRUE(canvas.savePng(file));
    }
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1280);

    // Twice the design y of 139.5 gives 279, the middle of the median line.
    const Pixel median = pixelAt(picture, 1000, 279);
    EXPECT_EQ(median.r, 46);
    EXPECT_EQ(median.g, 110);
    EXPECT_EQ(median.b, 190);
    // Row 230 is design y 115, which is a level of about 6.6: inside the band but clear of the
    // median line at 5.
    const Pixel band = pixelAt(picture, 1000, 230);
    EXPECT_LT(band.r, 230) << "the band is tinted";
    EXPECT_GT(band.b, band.r) << "in the level's blue";
    // Row 150 is design y 75, a level of about 9.2: above the band's 8 but still inside the panel,
    // so the plain background must show.
    const Pixel above = pixelAt(picture, 1000, 150);
    EXPECT_EQ(above.r, 250) << "nothing above the 90th percentile";
    EXPECT_EQ(above.b, 247);
    SDL_FreeSurface(picture);
    std::filesystem::remove(file);
}

}  // namespace
