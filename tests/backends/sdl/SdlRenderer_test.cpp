/*
 * Draws through SdlRenderer into in-memory SDL surfaces and checks single pixels and counters,
 * such as textures built, texts cached and pixels redrawn. A base fixture owns fonts, surface, SDL
 * renderer and the renderer under test, built in that order and released in reverse; its frame()
 * wraps a draw callback between beginFrame() and endFrame() and hands back the frame as a surface.
 * Derived fixtures add pictures or SVG icons in a temporary directory and rebuild the renderer to
 * use them. A separate fixture runs a small world and compares each frame drawn over the kept one
 * with a fresh renderer's whole frame.
 */
#include "backends/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "backends/sdl/SdlFonts.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconTable.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

// Opaque black, so at 960x640, where the design leaves no bars, a bright pixel in a shot can only
// come from a draw call.
constexpr Color kClear{0, 0, 0, 255};

// Reads one pixel of a 32-bit ARGB8888 surface: alpha in the top byte, then red, green, blue. The
// pixel 0xFFC87828 gives {200, 120, 40, 255}. Another pixel format would yield swapped channels,
// and x and y must lie inside the surface, since nothing here checks them.
Color pixelAt(SDL_Surface* surface, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found with byte arithmetic
    // before the cast to 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

// Bounds with inclusive edges. It starts inside out, so the first pixel put through min and max
// sets all four sides; one pixel at (5, 7) gives left = right = 5, which is not empty, while an
// untouched box has left > right.
struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;

    bool empty() const { return left > right; }
};

// Where anything brighter than the black background was drawn.
Box inkIn(SDL_Surface* surface, const SDL_Rect& area) {
    Box box;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Color c = pixelAt(surface, x, y);
            // The sum runs from 0 to 765, and the threshold drops the faintest antialiased pixels:
            // a grey of 40 sums to 120 and is ignored, a grey of 41 counts.
            if (c.r + c.g + c.b > 120) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

// A renderer drawing into a plain surface: no window and no display needed.
class SdlRendererTest : public testing::Test {
protected:
    // TTF_Init() has to succeed before SdlFonts is made, and the fonts must exist before resize()
    // builds a renderer on them.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<SdlFonts>();
        resize(960, 640);
    }
    // Reverse of the order of creation: the renderer uses the SDL renderer, which draws into the
    // surface, and the fonts go before SDL_ttf is shut down.
    void TearDown() override {
        renderer_.reset();
        sdlRenderer_.reset();
        target_.reset();
        fonts_.reset();
        TTF_Quit();
    }

    // Replaces the output with one of another size, and everything built on it. The fonts stay,
    // but the SdlRenderer is new, so its counters and caches start afresh. Derived fixtures and
    // tests call this after SetUp() has already made the 960x640 output; an empty path means no
    // picture directory.
    void resize(int width, int height, std::filesystem::path pictures = {}) {
        // The old objects go first, users before what they use: SDL's software renderer keeps a
        // pointer to the surface and must not outlive it.
        renderer_.reset();
        sdlRenderer_.reset();
        target_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(target_);
        sdlRenderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(sdlRenderer_) << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), *fonts_, pictures);
    }

    // One frame; returns what it drew.
    SurfaceHandle frame(const std::function<void(SdlRenderer&)>& draw) {
        renderer_->beginFrame(kClear);
        draw(*renderer_);
        renderer_->endFrame();
        // Read only after endFrame(), when the frame is complete. The caller owns the surface, so
        // a shot can be kept and compared after later frames.
        return renderer_->readFrame();
    }

    std::unique_ptr<SdlFonts> fonts_;
    SurfaceHandle target_;
    RendererHandle sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

// The arguments of one drawText() call, held in one place so that a case can alter just one aspect
// of them between frames.
struct Drawn {
    std::string text = "勇者<color=#fa455e>100</color>";
    std::uint64_t version = 1;
    Rect rect{100, 100, 300, 60};
    TextStyle style;
};

// One alteration of Drawn, and whether it must cost a new texture. The name becomes the test's
// suffix, so it has to be unique and made of letters, digits or underscores.
struct CacheCase {
    const char* name;
    std::function<void(Drawn&)> change;
    bool rebuilds;
};

class SdlRendererCache : public SdlRendererTest, public testing::WithParamInterface<CacheCase> {};

TEST_P(SdlRendererCache, RebuildsTheTextureOnlyWhenTheTextLooksDifferent) {
    Drawn drawn;
    // The text is identified by this variable's address, which stays the same across the frames;
    // that is what lets the second frame find the first one's texture.
    const int key = 0;
    const auto draw = [&](SdlRenderer& r) {
        r.drawText(&key, drawn.version, drawn.text, drawn.rect, drawn.style);
    };
    // The first frame builds the texture and the second must reuse it, so the count stands at 1
    // before anything changes.
    frame(draw);
    frame(draw);
    ASSERT_EQ(renderer_->textureBuilds(), 1u);

    GetParam().change(drawn);
    // Drawn twice again, to show that a rebuilt texture is kept as well: a change that matters
    // ends at 2 builds, not 3.
    frame(draw);
    frame(draw);
    EXPECT_EQ(renderer_->textureBuilds(), GetParam().rebuilds ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SdlRendererCache,
    testing::Values(CacheCase{"Nothing", [](Drawn&) {}, false},
                    CacheCase{"Position",
                              [](Drawn& d) {
                                  // Moving the rect shifts where the finished texture is put, not
                                  // what is in it, so no build is expected.
                                  d.rect.x += 40;
                                  d.rect.y -= 30;
                              },
                              false},
                    CacheCase{"Height", [](Drawn& d) { d.rect.h += 100; }, false},
                    CacheCase{"Text",
                              [](Drawn& d) {
                                  // Text and version change together here. The style and width
                                  // cases below leave the version at 1, so their rebuild has to
                                  // come from the style or the width itself.
                                  d.text = "勇者<color=#fa455e>101</color>";
                                  d.version += 1;
                              },
                              true},
                    CacheCase{"Colour",
                              [](Drawn& d) {
                                  d.style.color = Color{10, 200, 10, 255};
                              },
                              true},
                    CacheCase{"Width", [](Drawn& d) { d.rect.w -= 1; }, true},
                    CacheCase{"FontSize", [](Drawn& d) { d.style.fontSize += 2; }, true},
                    CacheCase{"Alignment", [](Drawn& d) { d.style.align = TextAlign::Right; },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, ForgottenTextsAreReleasedAndBuiltAgainWhenDrawn) {
    // Both hold 0, yet they are two keys, because the address and not the value tells the texts
    // apart.
    const int first = 0;
    const int second = 0;
    const auto drawBoth = [&](SdlRenderer& r) {
        r.drawText(&first, 1, "一", {0, 0, 100, 40}, {});
        r.drawText(&second, 1, "二", {0, 50, 100, 40}, {});
    };
    frame(drawBoth);
    renderer_->forget(&second);
    EXPECT_EQ(renderer_->cachedTexts(), 1u);
    frame(drawBoth);
    // Two builds in the first frame and one more for the forgotten text; the first text still
    // comes from its texture, or the count would be 4.
    EXPECT_EQ(renderer_->textureBuilds(), 3u);
}

TEST_F(SdlRendererTest, TextsNotDrawnForAWhileAreReleased) {
    const int shown = 0;
    const int hidden = 0;
    frame([&](SdlRenderer& r) {
        r.drawText(&shown, 1, "一", {0, 0, 100, 40}, {});
        r.drawText(&hidden, 1, "二", {0, 50, 100, 40}, {});
    });
    const auto drawShown = [&](SdlRenderer& r) {
        r.drawText(&shown, 1, "一", {0, 0, 100, 40}, {});
    };
    // Ten frames without the hidden text are too few to release it, so both are still cached
    // afterwards.
    for (int i = 0; i < 10; ++i) {
        frame(drawShown);
    }
    EXPECT_EQ(renderer_->cachedTexts(), 2u);
    // With the ten frames above, the hidden text has now gone undrawn for longer than the limit.
    // The shown one is used in each frame, so it stays and is never built again, which keeps the
    // builds at 2.
    for (std::uint64_t i = 0; i < SdlRenderer::kEvictAfterFrames; ++i) {
        frame(drawShown);
    }
    EXPECT_EQ(renderer_->cachedTexts(), 1u);
    EXPECT_EQ(renderer_->textureBuilds(), 2u);
}

// An output size with one point expected in a bar and one just inside the design area next to it.
struct BarCase {
    int width;
    int height;
    SDL_Point insideBar;
    SDL_Point insideDesign;
};

class SdlRendererLetterbox : public SdlRendererTest, public testing::WithParamInterface<BarCase> {};

TEST_P(SdlRendererLetterbox, FillsTheBarsDarkAndTheDesignWithTheClearColour) {
    const BarCase& c = GetParam();
    resize(c.width, c.height);
    // Nothing is drawn, so the shot holds only what beginFrame() and endFrame() put there: the
    // bars and the cleared design area.
    const SurfaceHandle shot = frame([](SdlRenderer&) {});
    ASSERT_TRUE(shot);
    EXPECT_EQ(pixelAt(shot.get(), c.insideBar.x, c.insideBar.y), SdlRenderer::kLetterboxColor);
    EXPECT_EQ(pixelAt(shot.get(), c.insideDesign.x, c.insideDesign.y), kClear);
}

// The 960x640 design fits both sizes at scale 1. In 1200x640 the spare 240 columns make two bars
// of 120, so the design spans x 120 to 1080: 60 and 1140 are in bars, 130 and 1070 are not. In
// 960x800 the bars are 80 rows high and the design spans y 80 to 720.
INSTANTIATE_TEST_SUITE_P(Windows, SdlRendererLetterbox,
                         testing::Values(BarCase{1200, 640, {60, 320}, {130, 320}},
                                         BarCase{1200, 640, {1140, 10}, {1070, 10}},
                                         BarCase{960, 800, {480, 40}, {480, 90}},
                                         BarCase{960, 800, {480, 760}, {480, 710}}),
                         [](const auto& info) {
                             const BarCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    "Bar" + std::to_string(c.insideBar.x) + "_" +
                                    std::to_string(c.insideBar.y);
                         });

// A phone held upright: the frame is laid out landscape and shown turned clockwise, so the
// design's top-left corner is the output's top-right and the board fills the output.
TEST_F(SdlRendererTest, AnUprightOutputShowsTheFrameTurnedAQuarter) {
    resize(640, 960);
    // Turning has to be asked for and takes effect only on an output taller than wide, as 640x960
    // is; the frame's size is then the output's with its sides swapped.
    renderer_->turnWhenUpright(true);
    ASSERT_TRUE(renderer_->turned());
    EXPECT_EQ(renderer_->frameSize().x, 960);
    EXPECT_EQ(renderer_->frameSize().y, 640);
    const SurfaceHandle kept = frame([](SdlRenderer& r) {
        r.fillRect({0, 0, 20, 20}, Color{255, 0, 0, 255});
        r.fillRect({940, 620, 20, 20}, Color{0, 255, 0, 255});
    });
    EXPECT_EQ(pixelAt(kept.get(), 5, 5), (Color{255, 0, 0, 255})) << "the kept frame is upright";
    // What the output shows.
    EXPECT_EQ(pixelAt(target_.get(), 634, 5), (Color{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(target_.get(), 5, 954), (Color{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(target_.get(), 320, 480), kClear);

    // Switching it off applies at once, without another frame: the frame is as wide as the output
    // again.
    renderer_->turnWhenUpright(false);
    EXPECT_FALSE(renderer_->turned());
    EXPECT_EQ(renderer_->frameSize().x, 640);
}

TEST_F(SdlRendererTest, RectsAreScaledIntoTheDesignArea) {
    // Twice the design in both directions, so every design unit covers two pixels and there are no
    // bars.
    resize(1920, 1280);
    const SurfaceHandle shot = frame([](SdlRenderer& r) {
        r.fillRect({10, 10, 20, 20}, Color{255, 0, 0, 255});
        r.outlineRect({100, 100, 50, 50}, Color{0, 255, 0, 255}, 2);
    });
    // The filled rect from 10 to 30 covers pixels 20 to 60: 25 is inside, 65 outside. The outline
    // begins at pixel 200 and is 2 units, thus 4 pixels, thick, so 201 is on its left edge while
    // (250, 250) lies in the hollow middle.
    EXPECT_EQ(pixelAt(shot.get(), 25, 25), (Color{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot.get(), 65, 25), kClear);
    EXPECT_EQ(pixelAt(shot.get(), 201, 250), (Color{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(shot.get(), 250, 250), kClear);
}

TEST_F(SdlRendererTest, HalfTransparentRectsBlend) {
    const SurfaceHandle shot = frame([](SdlRenderer& r) {
        r.fillRect({0, 0, 100, 100}, Color{255, 255, 255, 255});
        r.fillRect({0, 0, 100, 100}, Color{0, 0, 0, 128});
    });
    const Color blended = pixelAt(shot.get(), 50, 50);
    // Black at alpha 128 over white leaves 255 * (1 - 128/255) = 127; the tolerance allows for
    // rounding in the blend.
    EXPECT_NEAR(blended.r, 127, 2);
}

// Adds a directory holding one picture, bar.png, which the tests draw by the name "bar". The
// process id in the directory's name keeps test processes running at the same time from deleting
// each other's files.
class SdlRendererPictures : public SdlRendererTest {
protected:
    void SetUp() override {
        SdlRendererTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("herodice-renderer-test-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Left half red, right half blue.
        SurfaceHandle bar(SDL_CreateRGBSurfaceWithFormat(0, 100, 10, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect left{0, 0, 50, 10};
        SDL_Rect right{50, 0, 50, 10};
        SDL_FillRect(bar.get(), &left, SDL_MapRGBA(bar->format, 255, 0, 0, 255));
        SDL_FillRect(bar.get(), &right, SDL_MapRGBA(bar->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(bar.get(), (dir_ / "bar.png").string().c_str()), 0);
        // Built a second time, now that the file exists, because the picture directory is given to
        // the renderer when it is constructed.
        resize(960, 640, dir_);
    }
    void TearDown() override {
        SdlRendererTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

TEST_F(SdlRendererPictures, AFillShowsTheLeftPartOfThePictureUnstretched) {
    const Color red{255, 0, 0, 255};
    const Color blue{0, 0, 255, 255};
    SurfaceHandle shot = frame([](SdlRenderer& r) {
        // The 100x10 picture is scaled to 200x20, so red covers x 0 to 100 and blue 100 to 200. A
        // fill of 0.5 keeps the first 100 pixels. Had the whole picture been squeezed into them, x
        // = 90 would be blue.
        r.drawPicture("bar", {0, 0, 200, 20}, Color{255, 255, 255, 255}, 0.5f);
    });
    EXPECT_EQ(pixelAt(shot.get(), 20, 10), red);
    EXPECT_EQ(pixelAt(shot.get(), 90, 10), red);
    EXPECT_EQ(pixelAt(shot.get(), 150, 10), kClear);

    shot = frame([](SdlRenderer& r) {
        r.drawPicture("bar", {0, 0, 200, 20}, Color{255, 255, 255, 255}, 1.0f);
    });
    EXPECT_EQ(pixelAt(shot.get(), 90, 10), red);
    EXPECT_EQ(pixelAt(shot.get(), 150, 10), blue);

    shot = frame([](SdlRenderer& r) {
        r.drawPicture("bar", {0, 0, 200, 20}, Color{255, 255, 255, 255}, 0.0f);
    });
    // A fill of zero draws nothing, not even a sliver at the left edge.
    EXPECT_EQ(pixelAt(shot.get(), 20, 10), kClear);
}

TEST_F(SdlRendererPictures, AnUnknownPictureIsATintedRectangleWithTheSameFill) {
    const Color tint{40, 200, 90, 255};
    const SurfaceHandle shot = frame([&](SdlRenderer& r) {
        // A quarter of 200 is 50, so the rectangle ends between the two sampled points, 30 and 70.
        r.drawPicture("no-such-picture", {0, 0, 200, 20}, tint, 0.25f);
    });
    EXPECT_EQ(pixelAt(shot.get(), 30, 10), tint);
    EXPECT_EQ(pixelAt(shot.get(), 70, 10), kClear);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    VerticalAlign verticalAlign;
};

class SdlRendererTextPlacement : public SdlRendererTest,
                                 public testing::WithParamInterface<AlignCase> {};

// The rect spans x 100 to 500 and y 100 to 400, with its centre at (300, 250). Each case checks
// that the ink stays inside and then that it leans to the side the style names; the slack covers
// the blank margin glyphs have within their line.
TEST_P(SdlRendererTextPlacement, TextSitsWhereItsStyleSaysInItsRect) {
    const Rect rect{100, 100, 400, 300};
    TextStyle style;
    style.fontSize = 40;
    style.align = GetParam().align;
    style.verticalAlign = GetParam().verticalAlign;
    const int key = 0;
    const SurfaceHandle shot =
        frame([&](SdlRenderer& r) { r.drawText(&key, 1, "国王", rect, style); });
    // The whole output is searched, not just the rect, so that ink spilling outside would show up
    // in the bounds.
    const Box ink = inkIn(shot.get(), {0, 0, 960, 640});
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 500);
    EXPECT_GE(ink.top, 100);
    EXPECT_LE(ink.bottom, 400);
    const float centreX = (ink.left + ink.right) / 2.0f;
    const float centreY = (ink.top + ink.bottom) / 2.0f;
    switch (style.align) {
        case TextAlign::Left:
            EXPECT_LT(ink.left, 110);
            break;
        case TextAlign::Center:
            EXPECT_NEAR(centreX, 300, 6);
            break;
        case TextAlign::Right:
            EXPECT_GT(ink.right, 490);
            break;
    }
    switch (style.verticalAlign) {
        case VerticalAlign::Top:
            EXPECT_LT(ink.top, 115);
            break;
        case VerticalAlign::Middle:
            EXPECT_NEAR(centreY, 250, 6);
            break;
        case VerticalAlign::Bottom:
            EXPECT_GT(ink.bottom, 385);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, SdlRendererTextPlacement,
    testing::Values(AlignCase{"LeftTop", TextAlign::Left, VerticalAlign::Top},
                    AlignCase{"CentreMiddle", TextAlign::Center, VerticalAlign::Middle},
                    AlignCase{"RightBottom", TextAlign::Right, VerticalAlign::Bottom}),
    [](const auto& info) { return std::string(info.param.name); });

// Antialiased edges blend towards the background, never towards black: text in the
// colour of what lies under it leaves no outline.
TEST_F(SdlRendererTest, GlyphEdgesHaveNoDarkFringe) {
    TextStyle style;
    style.fontSize = 30;
    style.color = Color{255, 255, 255, 255};
    style.lineSpacing = 1.0f;  // lines overlap, as a tight label's do
    const int key = 0;
    // The text lies within the white rect, and the loops below scan exactly that rect. White on
    // white, even at half alpha, must stay white, so any darker pixel comes from the glyphs' edges
    // or from one line's texture covering another.
    const SurfaceHandle shot = frame([&](SdlRenderer& r) {
        r.fillRect({0, 0, 400, 200}, Color{255, 255, 255, 255});
        r.drawText(&key, 1, "国王<b>勇者</b>⚀\n国王<color=#ffffff80>半透明</color>",
                   {20, 20, 360, 160}, style);
    });
    int darkest = 255;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            const Color c = pixelAt(shot.get(), x, y);
            darkest = std::min({darkest, int{c.r}, int{c.g}, int{c.b}});
        }
    }
    EXPECT_GE(darkest, 250);
}

// Finds each run's place by laying the same text out again, then counts red and white pixels
// there. The three runs are a character coloured by markup, a die symbol in the style's colour and
// a castle emoji with colours of its own.
TEST_F(SdlRendererTest, EachRunShowsInItsColourAndFont) {
    TextStyle style;
    style.fontSize = 40;
    style.verticalAlign = VerticalAlign::Top;
    const std::string text = "<color=#ff0000>一</color>⚀🏰";
    const Rect rect{100, 100, 600, 100};
    const int key = 0;
    const SurfaceHandle shot =
        frame([&](SdlRenderer& r) { r.drawText(&key, 1, text, rect, style); });

    // Same spans, style, width and fonts as the text drawn above, so the runs' offsets match those
    // on screen. Changing one of these in only one place would make the areas below miss the
    // glyphs.
    const auto spans = RichText::parse(text, style.color);
    const TextLayout layout(spans, style, rect.w, *fonts_);
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& runs = layout.lines()[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    // Pulled in by 2 pixels at each end, so that an antialiased edge of the neighbouring run is
    // not counted. Design units can serve as pixels because the output is 960x640, scale 1.
    const auto areaOf = [&](const TextRun& run) {
        return SDL_Rect{static_cast<int>(rect.x + run.x) + 2, 100, static_cast<int>(run.width) - 4,
                        50};
    };
    const auto countPixels = [&](const SDL_Rect& area, const std::function<bool(Color)>& test) {
        int count = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                count += test(pixelAt(shot.get(), x, y)) ? 1 : 0;
            }
        }
        return count;
    };
    const auto red = [](Color c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    const auto white = [](Color c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(countPixels(areaOf(runs[0]), red), 30);
    EXPECT_EQ(countPixels(areaOf(runs[0]), white), 0);
    EXPECT_GT(countPixels(areaOf(runs[1]), white), 30);
    // The castle's roofs are red although the text around it is white: a colour glyph.
    EXPECT_EQ(countPixels(areaOf(runs[1]), red), 0);
    EXPECT_GT(countPixels(areaOf(runs[2]), red), 10);
}

// A small board on a running world, drawn by a renderer that keeps its frame; every
// frame is compared with the same state drawn whole by a renderer of its own.
class SdlRendererKeptFrames : public testing::TestWithParam<SdlRenderer::FrameStore> {
protected:
    static constexpr Color kGround{18, 22, 34, 255};

    // Builds the scene the tests share: twelve tiles with name labels, a hero on the first, a
    // clock and a closed panel. It ends with a first step(), which fills the kept frame; redraw
    // and build counts in the tests therefore measure changes to a finished picture.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<SdlFonts>();
        kept_ = Target(*fonts_, GetParam());
        Object& root = harness_.root();
        for (int i = 0; i < 12; ++i) {
            Object& tile = root.addChild("tile" + std::to_string(i));
            // A spacing of 76 leaves a gap of 4 between tiles 72 wide; the last starts at 856 and
            // ends at 928, inside the design's 960.
            tile.setPosition({20.0f + 76 * static_cast<float>(i), 60});
            tile.setSize({72, 72});
            tile.addComponent<Image>("",
                                     Color{60, static_cast<std::uint8_t>(90 + 10 * i), 70, 255});
            Object& name = tile.addChild("name");
            name.setSize({72, 24});
            name.setPosition({0, 48});
            name.addComponent<Label>("平原", TextStyle{});
        }
        hero_ = &root.addChild("hero");
        hero_->setSize({50, 50});
        // Centred on the first tile: (72 - 50) / 2 = 11 in from its corner at (20, 60). The hero
        // reaches down to y 121 and so overlaps the name label, which starts at 108.
        hero_->setPosition({31, 71});
        hero_->addComponent<Image>("", Color{240, 200, 90, 255});
        Object& clock = root.addChild("clock");
        clock.setPosition({600, 10});
        clock.setSize({300, 30});
        clock_ = &clock.addComponent<Label>("网络时间 2027-01-05 08:00:00", TextStyle{});
        panel_ = &root.addChild("panel");
        panel_->setSize({960, 640});
        // The panel covers the whole design with half-clear black, so opening or closing it
        // changes pixels all over the board.
        panel_->addComponent<Image>("", Color{0, 0, 0, 150});
        Object& box = panel_->addChild("box");
        box.setPosition({250, 150});
        box.setSize({460, 290});
        box.addComponent<Image>("", Color{40, 44, 60, 255});
        Object& close = box.addChild("close");
        close.setPosition({140, 200});
        close.setSize({180, 44});
        close.addComponent<Button>();
        close.addChild("caption").addComponent<Label>("关闭", TextStyle{});
        panel_->setActive(false);
        harness_.frame();
        step();
    }
    void TearDown() override {
        kept_ = {};
        fonts_.reset();
        TTF_Quit();
    }

    // A renderer with a surface of its own to draw into.
    struct Target {
        // Leaves everything empty, so that kept_ can be a member before SDL_ttf and the fonts are
        // ready.
        Target() = default;
        Target(const SdlFonts& fonts, SdlRenderer::FrameStore store) {
            // At 1200x800 the scale is 1.25, so many edges fall between pixels: the hero's x of 31
            // becomes 38.75. That is where a redrawn area rounded too tightly would leave stale
            // pixels.
            surface.reset(
                SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888));
            sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
            renderer = std::make_unique<SdlRenderer>(sdl.get(), fonts, std::filesystem::path(),
                                                     IconTable{}, store);
        }
        // Declared in this order so that destruction runs the other way: the renderer first, then
        // the SDL renderer, then the surface it draws into.
        SurfaceHandle surface;
        RendererHandle sdl;
        std::unique_ptr<SdlRenderer> renderer;
    };

    // One frame drawn into the kept frame; fails the test where it differs from a whole one.
    void step(double seconds = 1.0 / 60) {
        // The world advances once and is then rendered twice, so both pictures show the same
        // state. The second renderer is new on each call and has no earlier frame to build on,
        // which makes its picture the reference.
        harness_.frame(seconds);
        harness_.world().render(*kept_.renderer, kGround);
        const Target whole(*fonts_, GetParam());
        harness_.world().render(*whole.renderer, kGround);
        const SurfaceHandle a = kept_.renderer->readFrame();
        const SurfaceHandle b = whole.renderer->readFrame();
        ASSERT_TRUE(a && b);
        int differ = 0;
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                differ += pixelAt(a.get(), x, y) == pixelAt(b.get(), x, y) ? 0 : 1;
            }
        }
        ASSERT_EQ(differ, 0) << "pixels left stale after frame " << ++steps_;
    }
    // The divisor is the size of Target's surface, 960000 pixels, and has to change with it. A
    // share of 0.05 stands for 48000 pixels.
    double redrawnShare() const {
        return static_cast<double>(kept_.renderer->redrawnPixels()) / (1200.0 * 800.0);
    }

    Harness harness_;
    std::unique_ptr<SdlFonts> fonts_;
    Target kept_;
    Object* hero_ = nullptr;
    Label* clock_ = nullptr;
    Object* panel_ = nullptr;
    int steps_ = 0;
};

TEST_P(SdlRendererKeptFrames, AWalkRedrawsOnlyAroundTheHeroAndLeavesNothingBehind) {
    const std::size_t textsBuilt = kept_.renderer->textureBuilds();
    // Half a second at 60 frames a second is 30 frames; the 40 steps below also cover the arrival
    // and some frames at rest. The hero goes three tiles on, from 31 to 259.
    harness_.world().moveTo(*hero_, {31 + 76 * 3, 71}, 0.5, [] {});
    for (int i = 0; i < 40; ++i) {
        step();
        // At scale 1.25 the hero is about 62 pixels square, some 0.4% of the output, so 5% leaves
        // room for its old and new places but not for a redraw of the board.
        EXPECT_LT(redrawnShare(), 0.05) << "frame " << i;
    }
    EXPECT_EQ(hero_->position().x, 31 + 76 * 3);
    // The names under the hero were drawn again and again, from their kept textures.
    EXPECT_EQ(kept_.renderer->textureBuilds(), textsBuilt);
}

TEST_P(SdlRendererKeptFrames, ARisingMessageLeavesNoTrailAndGoesWithoutATrace) {
    Object& message = harness_.root().addChild("message");
    message.setPosition({270, 300});
    message.setSize({420, 44});
    message.addComponent<Image>("", Color{18, 22, 36, 242});
    Object& text = message.addChild("message_text");
    text.setSize({420, 44});
    text.addComponent<Label>("获得金币<color=#f9ee39>120</color>", TextStyle{});
    for (int i = 0; i < 30; ++i) {
        // Rises 0.6 units a frame, or 0.75 pixels, so its edges keep landing on different
        // fractions of a pixel.
        message.setPosition({270, 300 - 0.6f * static_cast<float>(i)});
        step();
    }
    // The message covers 525x55 pixels, about 3% of the output.
    EXPECT_LT(redrawnShare(), 0.1);
    message.destroy();
    // Two frames after the removal, both compared in full: the place must be repaired and must
    // also stay so.
    step();
    step();
}

TEST_P(SdlRendererKeptFrames, APanelOpensAndClosesCleanly) {
    const SurfaceHandle before = kept_.renderer->readFrame();
    panel_->setActive(true);
    step();
    // Only the button's looks may change here. It measures 225x55 pixels, about 1.3% of the
    // output, so the limit of 2% fails if the panel is redrawn with it.
    panel_->find("close")->getComponent<Button>()->setInteractable(false);
    step();
    EXPECT_LT(redrawnShare(), 0.02);
    panel_->setActive(false);
    step();
    // The board comes back exactly as it was.
    const SurfaceHandle after = kept_.renderer->readFrame();
    ASSERT_TRUE(before && after);
    // step() has already compared this frame with a fresh one; this compares it with the picture
    // from before the panel opened, sampling every third pixel each way.
    for (int y = 0; y < after->h; y += 3) {
        for (int x = 0; x < after->w; x += 3) {
            ASSERT_EQ(pixelAt(before.get(), x, y), pixelAt(after.get(), x, y)) << x << ", " << y;
        }
    }
}

TEST_P(SdlRendererKeptFrames, ATickingClockRebuildsOnlyItsOwnText) {
    for (int second = 1; second <= 3; ++second) {
        // Taken anew in each round, so that exactly one build is allowed per changed text. The
        // comparison renderer in step() has its own counter and does not disturb this one.
        const std::size_t built = kept_.renderer->textureBuilds();
        clock_->setText("网络时间 2027-01-05 08:00:0" + std::to_string(second));
        step();
        EXPECT_EQ(kept_.renderer->textureBuilds(), built + 1);
        // The clock's rect is 375 by about 38 pixels, roughly 1.5% of the output.
        EXPECT_LT(redrawnShare(), 0.02);
        // The same text again is no change at all: nothing is rasterised or drawn.
        clock_->setText(clock_->text());
        step();
        EXPECT_EQ(kept_.renderer->textureBuilds(), built + 1);
        EXPECT_EQ(kept_.renderer->redrawnPixels(), 0);
    }
}

// Runs every kept-frame test once for each of the two stores; the comparison renderer uses the
// same store as the kept one.
INSTANTIATE_TEST_SUITE_P(Stores, SdlRendererKeptFrames,
                         testing::Values(SdlRenderer::FrameStore::Texture,
                                         SdlRenderer::FrameStore::Output),
                         [](const auto& info) {
                             return info.param == SdlRenderer::FrameStore::Texture ? "Texture"
                                                                                   : "Output";
                         });

}  // namespace

// Icons drawn from an SVG whose left half is white: tinted, square and centred in their rect.
class SdlRendererIcons : public SdlRendererTest {
protected:
    // The files and the log sink are in place before useWindow() builds the renderer, so whatever
    // it logs from then on is collected.
    void SetUp() override {
        SdlRendererTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("herodice-renderer-test-icons-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a renderer can read it.
        std::ofstream(dir_ / "left-half.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" )"
               R"(viewBox="0 0 512 512"><rect x="0" y="0" width="256" height="512" )"
               R"(fill="#ffffff"/></svg>)";
        std::ofstream(dir_ / "broken.svg") << "not an svg";
        Log::setSink([this](std::string_view line) { logged_.emplace_back(line); });
        useWindow(960, 640);
    }
    void TearDown() override {
        // The sink's lambda holds a pointer to this fixture, so it is taken out before the fixture
        // goes away.
        Log::setSink({});
        SdlRendererTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // Like resize(), with the same order of release, but with an icon table in place of the
    // picture directory. The table maps names to file names without their extension; "gone" has no
    // file on purpose, and "broken" names one that is not an SVG.
    void useWindow(int width, int height) {
        renderer_.reset();
        sdlRenderer_.reset();
        target_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        sdlRenderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        renderer_ = std::make_unique<SdlRenderer>(
            sdlRenderer_.get(), *fonts_, std::filesystem::path(),
            IconTable(
                dir_,
                {{"test/half", "left-half"}, {"test/broken", "broken"}, {"test/gone", "gone"}}));
    }

    std::filesystem::path dir_;
    std::vector<std::string> logged_;
};

TEST_F(SdlRendererIcons, AnIconIsASquareCentredInItsRectAndTinted) {
    const Color tint{200, 120, 40, 255};
    const SurfaceHandle shot = frame([&](SdlRenderer& r) {
        r.drawPicture("test/half", {0, 0, 200, 100}, tint, 1.0f);
    });
    // The square is x 50..150: its white left half 50..100 shows in the tint.
    EXPECT_EQ(pixelAt(shot.get(), 25, 50), kClear);
    // White multiplied by the tint is the tint itself, so an exact match is expected. At 103 the
    // point is still inside the square, but the drawing is transparent there.
    EXPECT_EQ(pixelAt(shot.get(), 52, 50), tint);
    EXPECT_EQ(pixelAt(shot.get(), 97, 50), tint);
    EXPECT_EQ(pixelAt(shot.get(), 103, 50), kClear);
    EXPECT_EQ(pixelAt(shot.get(), 175, 50), kClear);
    EXPECT_EQ(renderer_->missingIcons(), 0u);
}

TEST_F(SdlRendererIcons, AnIconIsRasterisedOnceForEachSizeItIsShownAt) {
    const auto draw = [](SdlRenderer& r) {
        r.drawPicture("test/half", {0, 0, 100, 100}, Color{255, 255, 255, 255}, 1.0f);
        r.drawPicture("test/half", {200, 0, 100, 100}, Color{255, 255, 255, 255}, 1.0f);
        r.drawPicture("test/half", {400, 0, 40, 40}, Color{255, 255, 255, 255}, 1.0f);
    };
    frame(draw);
    frame(draw);
    // Three icons a frame but only two sizes, 100 and 40; the second frame adds none.
    EXPECT_EQ(renderer_->cachedIcons(), 2u);

    // Twice the window: drawn from a raster of twice the pixels, its edge still sharp.
    useWindow(1920, 1280);
    const SurfaceHandle shot = frame(draw);
    EXPECT_EQ(renderer_->cachedIcons(), 2u);
    EXPECT_EQ(pixelAt(shot.get(), 98, 100), (Color{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(shot.get(), 101, 100), kClear);
}

TEST_F(SdlRendererIcons, AnIconThatCannotBeDrawnShowsNothingAndIsLoggedOnce) {
    for (int i = 0; i < 3; ++i) {
        // Three ways to fail: a listed file that does not exist, a file that does not parse and a
        // name not in the table. Unlike "no-such-picture" in the test above, none of them gets a
        // tinted rectangle in its place.
        const SurfaceHandle shot = frame([](SdlRenderer& r) {
            r.drawPicture("test/gone", {0, 0, 100, 100}, Color{255, 255, 255, 255}, 1.0f);
            r.drawPicture("test/broken", {100, 0, 100, 100}, Color{255, 255, 255, 255}, 1.0f);
            r.drawPicture("test/unlisted", {200, 0, 100, 100}, Color{255, 255, 255, 255}, 1.0f);
        });
        EXPECT_TRUE(inkIn(shot.get(), {0, 0, 300, 100}).empty());
    }
    EXPECT_EQ(renderer_->missingIcons(), 3u);
    // Nine failed draws over three frames, but one line for each name. The lines come in drawing
    // order, so the last is about the unlisted name.
    ASSERT_EQ(logged_.size(), 3u);
    EXPECT_NE(logged_[2].find("test/unlisted"), std::string::npos) << logged_[2];
}
