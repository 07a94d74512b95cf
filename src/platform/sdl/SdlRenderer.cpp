/*
 * Turns drawing calls in design units into SDL calls in output pixels, using the viewport fitted
 * at the start of each frame. Drawing belongs between beginFrame, which picks the target and
 * paints the background, and endFrame, which copies the finished frame to the output but leaves
 * presenting to the caller. Text and pictures are kept as textures between frames: text is dropped
 * by age, counted in frames, while pictures stay until dropTextures. The clip stack lasts for a
 * single frame.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/RichText.h"
#include "platform/TextLayout.h"
#include "platform/sdl/SdlFonts.h"

namespace {

SDL_FRect toSdl(const Rect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

// Blending is set on every call because beginFrame leaves it off; a translucent fill would
// otherwise overwrite what lies under it.
void setDrawColor(SDL_Renderer* renderer, Color color) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts,
                         std::filesystem::path picturesDir)
    : renderer_(renderer), fonts_(fonts), rasterizer_(fonts), picturesDir_(std::move(picturesDir)) {
    refreshViewport();
}

void SdlRenderer::refreshViewport() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    outputSize_ = {width, height};
    viewport_ = DesignViewport::fit(width, height);
}

// Without render-target support the frame goes straight to the output, and a screenshot
// must be taken before it is presented.
void SdlRenderer::prepareFrameTexture() {
    // A texture of the right size is reused, so only a resize or dropTextures costs a new one.
    if (frameTexture_) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(frameTexture_.get(), nullptr, nullptr, &width, &height);
        if (width == outputSize_.x && height == outputSize_.y) {
            return;
        }
    }
    // The old pixels go with the old texture, so readFrame returns null until the next endFrame.
    // If the new texture cannot be made, the handle stays null and beginFrame draws to the output
    // instead.
    frameTexture_.reset();
    frameDrawn_ = false;
    if (SDL_RenderTargetSupported(renderer_) && outputSize_.x > 0 && outputSize_.y > 0) {
        frameTexture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, outputSize_.x,
                                              outputSize_.y));
    }
}

void SdlRenderer::beginFrame(Color clear) {
    refreshViewport();
    prepareFrameTexture();
    SDL_SetRenderTarget(renderer_, frameTexture_.get());
    // With blending off, the design area's fill replaces the letterbox colour even when the clear
    // colour is translucent.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kLetterboxColor.r, kLetterboxColor.g, kLetterboxColor.b,
                           kLetterboxColor.a);
    SDL_RenderClear(renderer_);
    const SDL_FRect design = toSdl(viewport_.toPixels(
        Rect{0, 0, DesignViewport::kDesignWidth, DesignViewport::kDesignHeight}));
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRectF(renderer_, &design);
}

void SdlRenderer::pushClip(const Rect& rect) {
    const Rect pixels = viewport_.toPixels(rect);
    SDL_Rect clip{static_cast<int>(std::floor(pixels.x)), static_cast<int>(std::floor(pixels.y)),
                  static_cast<int>(std::ceil(pixels.w)), static_cast<int>(std::ceil(pixels.h))};
    // Each entry is cut by the one below it, so the top of the stack already holds the effect of
    // all open clips and applyClip needs no other.
    if (!clips_.empty()) {
        SDL_Rect inner{};
        if (!SDL_IntersectRect(&clips_.back(), &clip, &inner)) {
            // An empty overlap is still pushed, as a rectangle of no size: popClip then removes
            // the right entry, and clips nested inside it come out empty too.
            inner = {clip.x, clip.y, 0, 0};
        }
        clip = inner;
    }
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void SdlRenderer::endFrame() {
    // A pushClip left without its popClip ends here and cannot cut into the next frame.
    clips_.clear();
    applyClip();
    ++frame_;
    frameDrawn_ = true;
    if (frameTexture_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(frameTexture_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frameTexture_.get(), nullptr, nullptr);
    }
    // Text last drawn while frame_ was 10 is released when frame_ reaches 311, after 300 whole
    // frames without it.
    std::erase_if(texts_, [this](const auto& entry) {
        return frame_ - entry.second.lastDrawn > kEvictAfterFrames;
    });
}

void SdlRenderer::fillRect(const Rect& rect, Color color) {
    setDrawColor(renderer_, color);
    const SDL_FRect area = toSdl(viewport_.toPixels(rect));
    SDL_RenderFillRectF(renderer_, &area);
}

void SdlRenderer::outlineRect(const Rect& rect, Color color, float thickness) {
    setDrawColor(renderer_, color);
    const Rect area = viewport_.toPixels(rect);
    // At least one pixel, so a thin line survives a small scale (2 units at 0.25 give 0.5, raised
    // to 1), but never over half the rectangle, so opposite sides cannot overlap.
    const float edge =
        std::min({std::max(thickness * viewport_.scale(), 1.0f), area.w / 2, area.h / 2});
    // The upright sides leave out the corners, which a translucent colour would otherwise cover
    // twice. With a height of 40 and an edge of 3 they start 3 down and are 34 high.
    const SDL_FRect sides[] = {
        {area.x, area.y, area.w, edge},
        {area.x, area.y + area.h - edge, area.w, edge},
        {area.x, area.y + edge, edge, area.h - 2 * edge},
        {area.x + area.w - edge, area.y + edge, edge, area.h - 2 * edge},
    };
    SDL_RenderFillRectsF(renderer_, sides, 4);
}

SDL_Texture* SdlRenderer::picture(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    if (const auto found = pictures_.find(name); found != pictures_.end()) {
        return found->second.get();
    }
    // A missing file is remembered too, so an unknown name costs one look at the disk.
    TextureHandle texture;
    const std::filesystem::path file = picturesDir_ / (std::string(name) + ".png");
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        texture.reset(IMG_LoadTexture(renderer_, file.string().c_str()));
    }
    // The cache owns the texture; the returned pointer is good until dropTextures.
    SDL_Texture* result = texture.get();
    pictures_.emplace(std::string(name), std::move(texture));
    return result;
}

void SdlRenderer::drawPicture(std::string_view name, const Rect& rect, Color tint, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) {
        return;
    }
    // Like a horizontal fill bar: the left part of the picture over the left part of rect.
    const Rect shown{rect.x, rect.y, rect.w * fill, rect.h};
    SDL_Texture* texture = picture(name);
    if (texture == nullptr) {
        fillRect(shown, tint);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // The source is cut by the same fraction as the target, so the picture is cropped, not
    // squeezed. A width of 64 at fill 0.3 takes 19 columns; a tiny fill still takes one.
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(width * fill))), height};
    const SDL_FRect target = toSdl(viewport_.toPixels(shown));
    // These settings stay on the shared texture, so each draw sets them anew or it would inherit
    // the previous tint.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer_, texture, &source, &target);
}

void SdlRenderer::drawText(const void* cacheKey, std::string_view richText, const Rect& rect,
                           const TextStyle& style) {
    // The key should belong to one text: two texts sharing it would rebuild each other's texture
    // at every draw. A change in the rectangle's height needs no rebuild, since height only
    // matters for the alignment below.
    CachedText& cached = texts_[cacheKey];
    if (cached.scale != viewport_.scale() || cached.width != rect.w || cached.text != richText ||
        !(cached.style == style)) {
        rebuild(cached, richText, rect, style);
    }
    // Marked before the texture check, so text with nothing visible keeps its entry and is not
    // laid out again each frame.
    cached.lastDrawn = frame_;
    if (!cached.texture) {
        return;
    }
    float top = rect.y;
    if (style.verticalAlign == VerticalAlign::Middle) {
        // Text taller than its box sticks out evenly: a height of 60 in a box of 40 moves the top
        // up by 10.
        top += (rect.h - cached.height) / 2;
    } else if (style.verticalAlign == VerticalAlign::Bottom) {
        top += rect.h - cached.height;
    }
    // Whole pixels keep the glyphs as sharp as they were drawn.
    const Vec2 box = viewport_.toPixels(Vec2{rect.x, top});
    const SDL_Rect target{static_cast<int>(std::lround(box.x)) + cached.origin.x,
                          static_cast<int>(std::lround(box.y)) + cached.origin.y, cached.pixelWidth,
                          cached.pixelHeight};
    SDL_RenderCopy(renderer_, cached.texture.get(), nullptr, &target);
}

void SdlRenderer::rebuild(CachedText& cached, std::string_view richText, const Rect& rect,
                          const TextStyle& style) {
    ++textureBuilds_;
    // The inputs are stored before anything can return early, as drawText compares against them to
    // decide whether to rebuild.
    cached.text = std::string(richText);
    cached.style = style;
    cached.width = rect.w;
    cached.scale = viewport_.scale();
    cached.texture.reset();

    const auto spans = RichText::parse(richText, style.color);
    // Lines are broken in design units and only the drawing uses the pixel scale.
    const TextLayout layout(spans, style, rect.w, fonts_);
    cached.height = layout.size().y;
    const SdlTextRasterizer::Image image =
        rasterizer_.rasterize(layout, style.fontSize, cached.scale);
    if (!image.surface) {
        return;
    }
    cached.texture.reset(SDL_CreateTextureFromSurface(renderer_, image.surface.get()));
    if (cached.texture) {
        SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
    }
    cached.origin = image.origin;
    cached.pixelWidth = image.surface->w;
    cached.pixelHeight = image.surface->h;
}

void SdlRenderer::forget(const void* cacheKey) {
    texts_.erase(cacheKey);
}

// Nothing is reloaded here: text and pictures come back when next drawn, the frame texture at the
// next beginFrame.
void SdlRenderer::dropTextures() {
    texts_.clear();
    pictures_.clear();
    frameTexture_.reset();
    frameDrawn_ = false;
}

SurfaceHandle SdlRenderer::readFrame() const {
    if (!frameDrawn_) {
        return nullptr;
    }
    // The target is put back at the end, so a call between other drawing does not redirect what
    // follows.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frameTexture_.get());
    SurfaceHandle frame(SDL_CreateRGBSurfaceWithFormat(0, outputSize_.x, outputSize_.y, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
    // The surface has the same pixel format as the read, so rows land in it directly; a failed
    // read gives null, not a blank image.
    if (frame && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                                      frame->pitch) != 0) {
        frame.reset();
    }
    SDL_SetRenderTarget(renderer_, previous);
    return frame;
}
