#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/DesignViewport.h"
#include "backends/sdl/DrawList.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlTextRasterizer.h"
#include "engine/scene/Renderer.h"
#include "engine/widgets/IconTable.h"

class SdlFonts;

// Draws the design space scaled into the renderer's output, between dark letterbox bars.
// The composed frame is kept between frames (see FrameStore): the calls of a frame are
// recorded and compared with the last frame's, and only the areas where they differ are
// drawn again. The kept frame can be read for a screenshot at any time.
class SdlRenderer : public Renderer {
public:
    static constexpr Color kLetterboxColor{6, 7, 12, 255};
    // A text texture not drawn for this many frames is released.
    static constexpr std::uint64_t kEvictAfterFrames = 300;

    // Where the kept frame lives: in a texture of our own, copied whole to the output for
    // every shown frame, or in the output itself where nothing else touches it between
    // frames (a surface; a back buffer that the swap copies out and keeps).
    enum class FrameStore { Texture, Output };

    // Pictures are the files "<name>.png" in picturesDir; icon pictures (a '/' in the name)
    // are the SVG files the icon table names, drawn white at the size shown and tinted.
    SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, std::filesystem::path picturesDir,
                IconTable icons = {}, FrameStore frameStore = FrameStore::Texture);

    void beginFrame(Color clear) override;
    void fillRect(const Rect& rect, Color color) override;
    void outlineRect(const Rect& rect, Color color, float thickness) override;
    void drawPicture(std::string_view picture, const Rect& rect, Color tint, float fill) override;
    void drawText(const void* cacheKey, std::uint64_t version, std::string_view richText,
                  const Rect& rect, const TextStyle& style) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    bool endFrame() override;
    void redrawAll() override { wholeFrameStale_ = true; }

    // Fits the design space to the current output size; the window calls it on resize.
    void refreshViewport();
    const DesignViewport& viewport() const { return viewport_; }

    // With it set, an output taller than wide shows the frame turned a quarter clockwise, so
    // the board fills a phone held upright instead of a strip a third of its height. Only a
    // kept frame in a texture can be turned.
    // The design screen the game's screens are built on; 960 x 640 until told.
    void setDesignSize(Vec2 design);
    void turnWhenUpright(bool turns);
    bool turned() const { return turned_; }
    bool keepsFrameInOutput() const { return frameStore_ == FrameStore::Output && !turned_; }
    // The size of the frame the game lays out in: the output's, or its turn.
    SDL_Point frameSize() const { return outputSize_; }

    // Releases the text texture of a widget that is gone.
    void forget(const void* cacheKey);
    // After the graphics device was lost, every texture has to be made again.
    void dropTextures();
    // How many text textures were made so far, and how many are kept.
    std::size_t textureBuilds() const { return textureBuilds_; }
    std::size_t cachedTexts() const { return texts_.size(); }
    // Icon pictures asked for that could not be drawn (no such icon, or a file that does
    // not load), each logged the first time.
    std::size_t missingIcons() const { return missingIcons_.size(); }
    std::size_t cachedIcons() const { return icons_.size(); }
    // Pixels the last frame drew again.
    std::int64_t redrawnPixels() const { return redrawnPixels_; }

    // A copy of the last drawn frame, or null when nothing was drawn yet.
    SurfaceHandle readFrame() const;

private:
    struct CachedText {
        std::uint64_t version = 0;
        TextStyle style;
        float width = 0;
        float scale = 0;
        TextureHandle texture;
        SDL_Point origin{0, 0};
        int pixelWidth = 0;
        int pixelHeight = 0;
        float height = 0;  // of the laid-out lines, in design units
        std::uint64_t lastDrawn = 0;
        std::uint64_t build = 0;  // which rebuild made the texture
    };

    void rebuild(CachedText& cached, std::string_view richText, const Rect& rect,
                 const TextStyle& style);
    struct CachedIcon {
        TextureHandle texture;
        std::uint64_t id = 0;
        std::uint64_t lastDrawn = 0;
    };

    SDL_Texture* picture(std::string_view name);
    void drawIcon(std::string_view name, const Rect& shown, Color tint, float fill);
    // The icon rasterised at side x side pixels, or null (logged once) when it cannot be.
    const CachedIcon* icon(std::string_view name, int side);
    void addCopy(SDL_Texture* texture, std::uint64_t id, SDL_Rect source, const Rect& shown,
                 Color tint);
    void prepareFrameTexture();
    SDL_Rect outputRect() const { return {0, 0, outputSize_.x, outputSize_.y}; }
    SDL_Rect currentClip() const { return clips_.empty() ? outputRect() : clips_.back(); }
    void addFill(const SDL_FRect* rects, int count, Color color, SDL_BlendMode blend);
    // Draws the recorded ops that touch area, clipped to it.
    void replay(const SDL_Rect& area);
    void play(const DrawList::Op& op, const SDL_Rect& area);

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    SdlTextRasterizer rasterizer_;
    std::filesystem::path picturesDir_;
    FrameStore frameStore_;
    DesignViewport viewport_;
    Vec2 designSize_ = DesignViewport::kLandscapeDesign;
    SDL_Point outputSize_{0, 0};  // of the frame: the output's size, or its turn
    bool turnsUpright_ = false;
    bool turned_ = false;
    TextureHandle frameTexture_;
    bool frameDrawn_ = false;
    bool wholeFrameStale_ = true;
    DrawList drawn_;    // what the kept frame shows
    DrawList drawing_;  // the frame being recorded
    std::int64_t redrawnPixels_ = 0;
    std::vector<SDL_Rect> clips_;
    std::uint64_t frame_ = 0;
    std::size_t textureBuilds_ = 0;
    std::unordered_map<const void*, CachedText> texts_;
    std::map<std::string, TextureHandle, std::less<>> pictures_;  // null: no such picture
    IconTable iconTable_;
    std::map<std::string, std::string, std::less<>> iconSources_;           // SVG text by picture
    std::map<std::pair<std::string, int>, CachedIcon, std::less<>> icons_;  // by name and size
    std::set<std::string, std::less<>> missingIcons_;
    std::uint64_t iconBuilds_ = 0;
};
