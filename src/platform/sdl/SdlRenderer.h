#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/DesignViewport.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTextRasterizer.h"

class SdlFonts;

// Draws the design space scaled into the renderer's output, between dark letterbox bars.
// A frame is drawn into an offscreen texture first, so the last frame can still be read
// for a screenshot after it was presented.
class SdlRenderer : public Renderer {
public:
    static constexpr Color kLetterboxColor{6, 7, 12, 255};
    // A text texture not drawn for this many frames is released.
    static constexpr std::uint64_t kEvictAfterFrames = 300;

    // Pictures are the files "<name>.png" in picturesDir.
    SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, std::filesystem::path picturesDir);

    void beginFrame(Color clear) override;
    void fillRect(const Rect& rect, Color color) override;
    void outlineRect(const Rect& rect, Color color, float thickness) override;
    void drawPicture(std::string_view picture, const Rect& rect, Color tint, float fill) override;
    void drawText(const void* cacheKey, std::string_view richText, const Rect& rect,
                  const TextStyle& style) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void endFrame() override;

    // Fits the design space to the current output size; the window calls it on resize.
    void refreshViewport();
    const DesignViewport& viewport() const { return viewport_; }

    // Releases the text texture of a widget that is gone.
    void forget(const void* cacheKey);
    // After the graphics device was lost, every texture has to be made again.
    void dropTextures();
    // How many text textures were made so far, and how many are kept.
    std::size_t textureBuilds() const { return textureBuilds_; }
    std::size_t cachedTexts() const { return texts_.size(); }

    // A copy of the last drawn frame, or null when nothing was drawn yet.
    SurfaceHandle readFrame() const;

private:
    struct CachedText {
        std::string text;
        TextStyle style;
        float width = 0;
        float scale = 0;
        TextureHandle texture;
        SDL_Point origin{0, 0};
        int pixelWidth = 0;
        int pixelHeight = 0;
        float height = 0;  // of the laid-out lines, in design units
        std::uint64_t lastDrawn = 0;
    };

    void rebuild(CachedText& cached, std::string_view richText, const Rect& rect,
                 const TextStyle& style);
    SDL_Texture* picture(std::string_view name);
    void prepareFrameTexture();
    void applyClip();

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    SdlTextRasterizer rasterizer_;
    std::filesystem::path picturesDir_;
    DesignViewport viewport_;
    SDL_Point outputSize_{0, 0};
    TextureHandle frameTexture_;
    bool frameDrawn_ = false;
    std::vector<SDL_Rect> clips_;
    std::uint64_t frame_ = 0;
    std::size_t textureBuilds_ = 0;
    std::unordered_map<const void*, CachedText> texts_;
    std::map<std::string, TextureHandle, std::less<>> pictures_;  // null: no such picture
};
