// The baselines of bench/window_cpu.sh: the least a window costs on this machine, with
// the same renderer and CJK font the game uses, that font opened once at its one size.
//   wait  blocks in SDL_WaitEvent after drawing once
//   tick  redraws one line of text once a second, as a clock would
//   move  moves one sprite and one line of text at 60 frames a second
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

#include "backends/sdl/SdlHandles.h"

namespace {

constexpr int kFontPixels = 17;  // the game's status font in its 960 x 640 window

struct Line {
    TextureHandle texture;
    int width = 0;
    int height = 0;
};

Line rasterize(SDL_Renderer* renderer, TTF_Font* font, const std::string& text) {
    Line line;
    SurfaceHandle surface(
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{200, 200, 220, 255}));
    if (surface) {
        line.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
        line.width = surface->w;
        line.height = surface->h;
    }
    return line;
}

std::string clockText() {
    const std::time_t now = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "网络时间 %Y/%m/%d %H:%M:%S", std::localtime(&now));
    return text;
}

void draw(SDL_Renderer* renderer, const Line& line, int x, int y, bool sprite) {
    SDL_SetRenderDrawColor(renderer, 18, 22, 34, 255);
    SDL_RenderClear(renderer);
    if (sprite) {
        const SDL_Rect hero{x, y + 40, 50, 50};
        SDL_SetRenderDrawColor(renderer, 240, 200, 90, 255);
        SDL_RenderFillRect(renderer, &hero);
    }
    const SDL_Rect target{x, y, line.width, line.height};
    SDL_RenderCopy(renderer, line.texture.get(), nullptr, &target);
    SDL_RenderPresent(renderer);
}

// The game's CJK font, found through fontconfig as the game finds it.
FontHandle openCjkFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    FontHandle font;
    FcChar8* file = nullptr;
    int index = 0;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        font.reset(TTF_OpenFontIndex(reinterpret_cast<const char*>(file), kFontPixels, index));
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcConfigDestroy(config);
    return font;
}

// Ends when the window is closed or the process is told to stop.
bool closed(const SDL_Event& event) {
    return event.type == SDL_QUIT;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "wait";
    if (mode != "wait" && mode != "tick" && mode != "move") {
        std::fprintf(stderr, "usage: baseline_window wait|tick|move\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
        return 1;
    }
    WindowHandle window(SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         960, 640,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    RendererHandle renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    {
        const FontHandle opened = openCjkFont();
        TTF_Font* font = opened.get();
        if (!window || !renderer || font == nullptr) {
            std::fprintf(stderr, "baseline_window: no window, renderer or font\n");
            return 1;
        }
        Line line = rasterize(renderer.get(), font, clockText());
        draw(renderer.get(), line, 720, 40, false);
        std::printf("ready\n");
        std::fflush(stdout);
        SDL_Event event;
        if (mode == "wait") {
            while (SDL_WaitEvent(&event) != 0 && !closed(event)) {
            }
        } else if (mode == "tick") {
            std::string shown = clockText();
            while (true) {
                if (SDL_WaitEventTimeout(&event, 1000 - static_cast<int>(SDL_GetTicks() % 1000)) !=
                        0 &&
                    closed(event)) {
                    break;
                }
                if (const std::string now = clockText(); now != shown) {
                    shown = now;
                    line = rasterize(renderer.get(), font, shown);
                    draw(renderer.get(), line, 720, 40, false);
                }
            }
        } else {
            using Clock = std::chrono::steady_clock;
            const auto period = std::chrono::microseconds(16667);
            auto next = Clock::now();
            for (int frame = 0;; ++frame) {
                bool quit = false;
                while (SDL_PollEvent(&event) != 0) {
                    quit = quit || closed(event);
                }
                if (quit) {
                    break;
                }
                // Back and forth along the board's top row, a hero's walk.
                const int x =
                    100 + static_cast<int>(std::lround(400 + 400 * std::sin(frame / 60.0)));
                draw(renderer.get(), line, x, 200, true);
                next += period;
                std::this_thread::sleep_until(next);
            }
        }
    }
    renderer.reset();
    window.reset();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
