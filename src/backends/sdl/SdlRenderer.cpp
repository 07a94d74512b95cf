/*
 * Records each frame before painting it: drawing calls between beginFrame() and endFrame() are
 * turned from design units into pixels and appended to a draw list, which endFrame() compares with
 * the previous one to replay just the changed areas. That needs the old pixels, so the frame is
 * kept in a texture or in the output itself. Text, icons and pictures are cached as textures and
 * the list refers to them by raw pointer, so a texture must outlive the frame that draws it.
 * dropTextures() empties these caches and forces a whole redraw.
 */
#include "backends/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "backends/sdl/DirtyRects.h"
#include "backends/sdl/SdlFonts.h"
#include "engine/base/Log.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace {

SDL_FRect toSdl(const Rect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts,
                         std::filesystem::path picturesDir, IconTable icons, FrameStore frameStore)
    : renderer_(renderer),
      fonts_(fonts),
      rasterizer_(fonts),
      picturesDir_(std::move(picturesDir)),
      frameStore_(frameStore),
      iconTable_(std::move(icons)) {
    refreshViewport();
}

void SdlRenderer::setDesignSize(Vec2 design) {
    if (design.x == designSize_.x && design.y == designSize_.y) {
        return;
    }
    designSize_ = design;
    // A new design size moves everything even when the output stays the same, and
    // refreshViewport() marks the frame stale for a changed output size only.
    wholeFrameStale_ = true;
    refreshViewport();
}

void SdlRenderer::turnWhenUpright(bool turns) {
    turnsUpright_ = turns;
    refreshViewport();
}

// Fits the design to the current output. outputSize_ holds the size of the frame as drawn, before
// any turn: a 640 x 960 output showing a turned 960 x 640 design is stored as 960 x 640.
void SdlRenderer::refreshViewport() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Only a landscape design turns: an upright one already fits an upright screen.
    turned_ = turnsUpright_ && height > width && designSize_.x > designSize_.y;
    if (turned_) {
        std::swap(width, height);
    }
    if (width != outputSize_.x || height != outputSize_.y) {
        wholeFrameStale_ = true;
    }
    outputSize_ = {width, height};
    viewport_ = DesignViewport::fit(width, height, designSize_);
}

// Without render-target support the frame goes straight to the output, and a screenshot
// must be taken before it is presented. A turned frame needs a texture to turn, whatever
// the output keeps.
void SdlRenderer::prepareFrameTexture() {
    if (keepsFrameInOutput()) {
        frameTexture_.reset();
        return;
    }
    // A texture of the right size is kept with its pixels, which is what lets endFrame() redraw
    // parts of it.
    if (frameTexture_) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(frameTexture_.get(), nullptr, nullptr, &width, &height);
        if (width == outputSize_.x && height == outputSize_.y) {
            return;
        }
    }
    frameTexture_.reset();
    // A new texture starts with undefined pixels, so the next endFrame() must draw the whole
    // frame.
    frameDrawn_ = false;
    if (SDL_RenderTargetSupported(renderer_) && outputSize_.x > 0 && outputSize_.y > 0) {
        frameTexture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, outputSize_.x,
                                              outputSize_.y));
        // Copied pixel for pixel: filtering would only cost time.
        if (frameTexture_) {
            SDL_SetTextureScaleMode(frameTexture_.get(), SDL_ScaleModeNearest);
        }
    }
}

// Starts a new recording; nothing reaches the screen until endFrame(). The size is checked first,
// since every recorded position depends on the viewport.
void SdlRenderer::beginFrame(Color clear) {
    refreshViewport();
    prepareFrameTexture();
    drawing_.clear();
    // Emptied before the fills below, because addFill() stamps the current clip on what it
    // records.
    clips_.clear();
    const SDL_Rect output = outputRect();
    const SDL_FRect whole{0, 0, static_cast<float>(output.w), static_cast<float>(output.h)};
    // The two background fills are operations like the others and replace what is under them. A
    // redrawn area therefore starts from fresh background, and see-through drawings do not build
    // up on the old pixels.
    addFill(&whole, 1, kLetterboxColor, SDL_BLENDMODE_NONE);
    const SDL_FRect design = toSdl(viewport_.toPixels(Rect{0, 0, designSize_.x, designSize_.y}));
    addFill(&design, 1, clear, SDL_BLENDMODE_NONE);
}

// Clips nest: each new one is cut to the one around it, so an inner clip cannot reach outside its
// parent. The position rounds down and the size up: x 10.6 and width 20.2 give 10 and 21.
void SdlRenderer::pushClip(const Rect& rect) {
    const Rect pixels = viewport_.toPixels(rect);
    SDL_Rect clip{static_cast<int>(std::floor(pixels.x)), static_cast<int>(std::floor(pixels.y)),
                  static_cast<int>(std::ceil(pixels.w)), static_cast<int>(std::ceil(pixels.h))};
    SDL_Rect inner{};
    const SDL_Rect outer = currentClip();
    if (!SDL_IntersectRect(&outer, &clip, &inner)) {
        // A clip with nothing left is still pushed, so that each pushClip() keeps its popClip().
        // play() then skips whatever was recorded under it.
        inner = {clip.x, clip.y, 0, 0};
    }
    clips_.push_back(inner);
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

// Paints what changed since the last frame and returns whether anything was painted.
bool SdlRenderer::endFrame() {
    clips_.clear();
    // What was drawn in this frame carries the number from before this step, so its age in the
    // evictions below is 1.
    ++frame_;
    const SDL_Rect output = outputRect();
    // Without a kept frame (no render targets) every frame is drawn whole, to the output.
    const bool kept = keepsFrameInOutput() || frameTexture_;
    // A partial redraw needs old pixels that are there and still fit the viewport; if either is in
    // doubt the whole output is one area.
    const bool whole = wholeFrameStale_ || !kept || !frameDrawn_;
    std::vector<SDL_Rect> areas;
    if (whole) {
        areas.push_back(output);
    } else {
        areas = DirtyRects::merge(DrawList::changedAreas(drawn_, drawing_), output);
    }
    redrawnPixels_ = 0;
    // With no frame texture this is null, which makes the output itself the target.
    SDL_SetRenderTarget(renderer_, frameTexture_.get());
    for (const SDL_Rect& area : areas) {
        replay(area);
        redrawnPixels_ += DirtyRects::area(area);
    }
    // The clip of the last replayed operation would otherwise stay on this target.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // This frame becomes the one to compare with next time. The older list, now in drawing_, is
    // cleared by the next beginFrame().
    std::swap(drawn_, drawing_);
    wholeFrameStale_ = false;
    frameDrawn_ = true;
    if (frameTexture_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The whole texture is copied even after a small change, as SDL does not promise that the
        // output keeps its pixels once presented.
        if (!areas.empty()) {
            SDL_SetTextureBlendMode(frameTexture_.get(), SDL_BLENDMODE_NONE);
            if (turned_) {
                // The frame's size is the output's turned: centred, it covers the output.
                const SDL_Rect shown{(outputSize_.y - outputSize_.x) / 2,
                                     (outputSize_.x - outputSize_.y) / 2, outputSize_.x,
                                     outputSize_.y};
                // SDL turns the rectangle about its centre. A 960 x 640 frame for a 640 x 960
                // output is placed at -160, 160, so its centre is at 320, 480 and the quarter turn
                // makes it cover the output exactly.
                SDL_RenderCopyEx(renderer_, frameTexture_.get(), nullptr, &shown, 90, nullptr,
                                 SDL_FLIP_NONE);
            } else {
                SDL_RenderCopy(renderer_, frameTexture_.get(), nullptr, nullptr);
            }
        }
    }
    std::erase_if(texts_, [this](const auto& entry) {
        return frame_ - entry.second.lastDrawn > kEvictAfterFrames;
    });
    // Sizes the window no longer shows go too; a kept frame never holds them.
    std::erase_if(icons_, [this](const auto& entry) {
        return frame_ - entry.second.lastDrawn > kEvictAfterFrames;
    });
    return !areas.empty();
}

// Operations run in the order they were recorded, so later drawings stay on top within the area as
// well.
void SdlRenderer::replay(const SDL_Rect& area) {
    for (const DrawList::Op& op : drawing_.ops()) {
        if (SDL_HasIntersection(&op.bounds, &area)) {
            play(op, area);
        }
    }
}

void SdlRenderer::play(const DrawList::Op& op, const SDL_Rect& area) {
    SDL_Rect clip{};
    // Painting is held to the area as well as to the operation's own clip: outside the area the
    // background was not repainted, and a see-through drawing would be blended there a second
    // time.
    if (!SDL_IntersectRect(&op.clip, &area, &clip)) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    if (op.kind == DrawList::Op::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_, op.blend);
        SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectsF(renderer_, op.rects, op.rectCount);
        return;
    }
    SDL_SetTextureBlendMode(op.texture, op.blend);
    // Tint and alpha are state of the texture, not of the copy, so they are set each time: one
    // icon may appear in several colours in a frame.
    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(op.texture, op.color.a);
    SDL_RenderCopyF(renderer_, op.texture, &op.source, &op.rects[0]);
}

// Records up to as many rectangles as op.rects holds, all in one colour and already in pixels. The
// current clip is copied in, so a later popClip() does not change it.
void SdlRenderer::addFill(const SDL_FRect* rects, int count, Color color, SDL_BlendMode blend) {
    DrawList::Op op;
    op.kind = DrawList::Op::Kind::Fill;
    op.blend = blend;
    op.color = {color.r, color.g, color.b, color.a};
    op.rectCount = count;
    std::copy(rects, rects + count, op.rects);
    op.clip = currentClip();
    drawing_.add(op);
}

void SdlRenderer::fillRect(const Rect& rect, Color color) {
    const SDL_FRect area = toSdl(viewport_.toPixels(rect));
    addFill(&area, 1, color, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::outlineRect(const Rect& rect, Color color, float thickness) {
    const Rect area = viewport_.toPixels(rect);
    // The edge is at least one pixel and at most half the rectangle: a thickness of 2 at scale 0.4
    // would be 0.8 and becomes 1, while in an area 6 pixels high it stops at 3.
    const float edge =
        std::min({std::max(thickness * viewport_.scale(), 1.0f), area.w / 2, area.h / 2});
    // The upright sides start below the top edge and end above the bottom one, so the corners are
    // not covered twice, which would show with a see-through colour.
    const SDL_FRect sides[] = {
        {area.x, area.y, area.w, edge},
        {area.x, area.y + area.h - edge, area.w, edge},
        {area.x, area.y + edge, edge, area.h - 2 * edge},
        {area.x + area.w - edge, area.y + edge, edge, area.h - 2 * edge},
    };
    addFill(sides, 4, color, SDL_BLENDMODE_BLEND);
}

// Finds a picture by name, loading it on first use. The texture stays owned by pictures_; null
// means an empty name or a file that is missing or could not be loaded.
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
    // The form with an error code reports a failed lookup as false instead of throwing.
    if (std::filesystem::is_regular_file(file, error)) {
        texture.reset(IMG_LoadTexture(renderer_, file.string().c_str()));
    }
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
    // An icon gets the full rect together with the fill, because it is centred in the rect and
    // works out its own visible part.
    if (IconTable::isIconName(name)) {
        drawIcon(name, rect, tint, fill);
        return;
    }
    SDL_Texture* texture = picture(name);
    // Without a texture the visible part is filled with the tint, so the place and the fill level
    // can still be seen.
    if (texture == nullptr) {
        fillRect(shown, tint);
        return;
    }
    // The source is cut by the same fraction as the target: a picture 64 pixels wide at fill 0.3
    // gives its left 19 columns. At least one column is taken, so a tiny fill still has a source.
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Pictures stay loaded until every texture is dropped, which redraws everything.
    addCopy(texture, reinterpret_cast<std::uintptr_t>(texture),
            {0, 0, std::max(1, static_cast<int>(std::lround(width * fill))), height}, shown, tint);
}

// An icon is square: it is drawn as large as fits the rect, centred, rasterised at exactly
// the pixels it covers so that it is as sharp at 640 x 427 as at 1920 x 1280.
void SdlRenderer::drawIcon(std::string_view name, const Rect& rect, Color tint, float fill) {
    const Rect pixels = viewport_.toPixels(rect);
    // A rect of 100 x 40 at scale 1.5 covers 150 x 60 pixels, so the icon is rasterised with a
    // side of 60.
    const int side = static_cast<int>(std::lround(std::min(pixels.w, pixels.h)));
    if (side <= 0) {
        return;
    }
    const CachedIcon* cached = icon(name, side);
    if (cached == nullptr) {
        return;
    }
    const float scale = viewport_.scale();
    // The rounded side goes back to design units, since addCopy() scales it again: 60 pixels at
    // scale 1.5 are 40 units, which put the square 30 units into a rect 100 wide.
    const float designSide = static_cast<float>(side) / scale;
    const Rect square{rect.x + (rect.w - designSide) / 2, rect.y + (rect.h - designSide) / 2,
                      designSide, designSide};
    // The fill fraction counts along the rect, not the square inside it.
    const float shownWidth = std::clamp(rect.x + rect.w * fill - square.x, 0.0f, designSide);
    // In that rect a fill of 0.5 ends at 50 and shows 20 units of the square, or 30 source
    // columns; a fill of 0.25 ends at 25, before the square starts, and draws nothing.
    if (shownWidth <= 0) {
        return;
    }
    const int sourceWidth =
        std::max(1, static_cast<int>(std::lround(side * shownWidth / designSide)));
    addCopy(cached->texture.get(), cached->id, {0, 0, sourceWidth, side},
            {square.x, square.y, shownWidth, designSide}, tint);
}

// Looks in three places: the names known to fail, the textures by name and side, and the SVG text
// by name. A new size is thus rasterised without reading the file again. A failure is remembered
// for the name at every side, so it is logged once.
const SdlRenderer::CachedIcon* SdlRenderer::icon(std::string_view name, int side) {
    if (missingIcons_.count(name) != 0) {
        return nullptr;
    }
    const auto key = std::make_pair(std::string(name), side);
    if (auto found = icons_.find(key); found != icons_.end()) {
        found->second.lastDrawn = frame_;
        return &found->second;
    }
    auto source = iconSources_.find(name);
    if (source == iconSources_.end()) {
        const std::filesystem::path file = iconTable_.fileOf(name);
        std::string text;
        // No entry in the table leaves the text empty, as does a file that cannot be read, and
        // both end in the check for "<svg" below.
        if (!file.empty()) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            text = bytes.str();
        }
        // SDL_image leaks what it parsed of a file that is no SVG, so such a file stops here.
        if (text.find("<svg") == std::string::npos) {
            missingIcons_.emplace(name);
            Log::write("no icon for the picture " + std::string(name) +
                       (file.empty() ? " in icons.txt" : ": no SVG in " + file.string()));
            return nullptr;
        }
        source = iconSources_.emplace(std::string(name), std::move(text)).first;
    }
    // The stream reads straight from the stored string without copying it, so the string must stay
    // unchanged until the stream is closed.
    SDL_RWops* stream =
        SDL_RWFromConstMem(source->second.data(), static_cast<int>(source->second.size()));
    SurfaceHandle surface(IMG_LoadSizedSVG_RW(stream, side, side));
    SDL_RWclose(stream);
    TextureHandle texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    }
    // Covers both ways to fail, no surface from the SVG and no texture from the surface.
    if (!texture) {
        missingIcons_.emplace(name);
        Log::write("cannot draw the icon of the picture " + std::string(name) + ": " +
                   IMG_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The entry is made only after the texture exists, so a cached icon has one.
    CachedIcon& cached = icons_[key];
    cached.texture = std::move(texture);
    // Icon builds count up from 1; the next-to-top bit keeps them apart from text builds
    // and picture addresses.
    cached.id = ++iconBuilds_ | (std::uint64_t{1} << 62);
    cached.lastDrawn = frame_;
    return &cached;
}

// Records a copy of a texture part to a place in design units. The id stands for the contents: a
// rebuilt text or icon gets a new one even if its texture lands at a freed one's address.
void SdlRenderer::addCopy(SDL_Texture* texture, std::uint64_t id, SDL_Rect source,
                          const Rect& shown, Color tint) {
    DrawList::Op op;
    op.kind = DrawList::Op::Kind::Copy;
    op.color = {tint.r, tint.g, tint.b, tint.a};
    op.texture = texture;
    op.textureId = id;
    op.source = source;
    op.rects[0] = toSdl(viewport_.toPixels(shown));
    op.clip = currentClip();
    drawing_.add(op);
}

// The key identifies the text's place in the cache and the caller's version stands for its
// wording: new words under an old version are not noticed. A move or a new rect height needs no
// rebuild, as neither affects the layout.
void SdlRenderer::drawText(const void* cacheKey, std::uint64_t version, std::string_view richText,
                           const Rect& rect, const TextStyle& style) {
    CachedText& cached = texts_[cacheKey];
    if (cached.build == 0 || cached.version != version || cached.scale != viewport_.scale() ||
        cached.width != rect.w || !(cached.style == style)) {
        cached.version = version;
        rebuild(cached, richText, rect, style);
    }
    cached.lastDrawn = frame_;
    // Text that left no image keeps its entry, so it is not laid out again every frame.
    if (!cached.texture) {
        return;
    }
    // The laid-out height is set against the rect's: 40 in a rect of 100 starts 30 lower in the
    // middle and 60 lower at the bottom. Text taller than the rect starts above it in both cases.
    float top = rect.y;
    if (style.verticalAlign == VerticalAlign::Middle) {
        top += (rect.h - cached.height) / 2;
    } else if (style.verticalAlign == VerticalAlign::Bottom) {
        top += rect.h - cached.height;
    }
    // Whole pixels keep the glyphs as sharp as they were drawn.
    const Vec2 box = viewport_.toPixels(Vec2{rect.x, top});
    // Filled in by hand rather than through addCopy(): the image already has its final pixel size,
    // and another trip through the viewport would scale it.
    DrawList::Op op;
    op.kind = DrawList::Op::Kind::Copy;
    op.texture = cached.texture.get();
    // Text builds count up from 1; the top bit keeps them apart from picture addresses.
    op.textureId = cached.build | (std::uint64_t{1} << 63);
    op.source = {0, 0, cached.pixelWidth, cached.pixelHeight};
    op.rects[0] = {static_cast<float>(std::lround(box.x) + cached.origin.x),
                   static_cast<float>(std::lround(box.y) + cached.origin.y),
                   static_cast<float>(cached.pixelWidth), static_cast<float>(cached.pixelHeight)};
    op.clip = currentClip();
    drawing_.add(op);
}

void SdlRenderer::rebuild(CachedText& cached, std::string_view richText, const Rect& rect,
                          const TextStyle& style) {
    ++textureBuilds_;
    // Set even if no image comes of it; a build of 0 is how drawText() knows an entry that was
    // never built.
    cached.build = textureBuilds_;
    cached.style = style;
    cached.width = rect.w;
    cached.scale = viewport_.scale();
    // Dropped first, so that text which no longer gives an image does not leave its old one
    // behind.
    cached.texture.reset();

    const auto spans = RichText::parse(richText, style.color);
    // Lines are broken in design units and the scale enters only at rasterising, so a text breaks
    // at the same words in every window size.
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

// Call this outside a frame, or at least not after drawText() with the same key: the recorded
// operation points at the texture until endFrame() has replayed it.
void SdlRenderer::forget(const void* cacheKey) {
    texts_.erase(cacheKey);
}

// Both draw lists go with the textures, because their operations point at them. The SVG texts and
// the names of missing icons are no textures and stay, so icons come back without another look at
// the disk.
void SdlRenderer::dropTextures() {
    texts_.clear();
    pictures_.clear();
    icons_.clear();
    frameTexture_.reset();
    frameDrawn_ = false;
    drawn_.clear();
    drawing_.clear();
    wholeFrameStale_ = true;
}

// Returns a copy of the last finished frame that the caller owns, or null before the first one or
// when the pixels cannot be read. A turned frame is read from its texture, so the picture comes
// out in the design's own direction.
SurfaceHandle SdlRenderer::readFrame() const {
    if (!frameDrawn_) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frameTexture_.get());
    SurfaceHandle frame(SDL_CreateRGBSurfaceWithFormat(0, outputSize_.x, outputSize_.y, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (frame && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                                      frame->pitch) != 0) {
        frame.reset();
    }
    // Puts the earlier target back, so that reading a frame does not redirect later drawing.
    SDL_SetRenderTarget(renderer_, previous);
    return frame;
}
