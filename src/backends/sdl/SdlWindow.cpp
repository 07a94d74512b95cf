#include "backends/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "backends/sdl/SdlGamepads.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlTextMeasurer.h"
#include "backends/sdl/X11WindowSize.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"

namespace {

std::optional<Key> gameKey(const SDL_Keysym& keysym) {
    const SDL_Keycode code = keysym.sym;
    switch (code) {
        case SDLK_TAB:
            return (keysym.mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        default:
            break;
    }
    constexpr Key kDigits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                               Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};
    if (code >= SDLK_1 && code <= SDLK_9) {
        return kDigits[code - SDLK_1];
    }
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return kDigits[code - SDLK_KP_1];
    }
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    switch (code) {
        case SDLK_F10:
            return Key::F10;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

// Where the renderer keeps its frame. A software rasteriser (Mesa's llvmpipe, what a
// machine without a graphics driver and Xvfb have) spends as long copying a full-screen
// texture as drawing the frame; under X11 its swap copies the back buffer out to the
// window and leaves it as it was, so the frame can stay there. Everywhere else (a GPU, or
// a swap that flips buffers) the frame lives in a texture of its own.
SdlRenderer::FrameStore frameStoreFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const char* video = SDL_GetCurrentVideoDriver();
    if (info.name == nullptr || video == nullptr || std::strcmp(video, "x11") != 0) {
        return SdlRenderer::FrameStore::Texture;
    }
    if (std::strcmp(info.name, "software") == 0) {
        return SdlRenderer::FrameStore::Output;
    }
    if (std::strcmp(info.name, "opengl") != 0) {
        return SdlRenderer::FrameStore::Texture;
    }
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name =
        getString != nullptr ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    const bool software = name != nullptr && (std::strstr(name, "llvmpipe") != nullptr ||
                                              std::strstr(name, "softpipe") != nullptr);
    return software ? SdlRenderer::FrameStore::Output : SdlRenderer::FrameStore::Texture;
}

}  // namespace

namespace {

// SDL falls back to drawing into memory when no display answers: the game would run
// unseen and keep its save held. Those drivers count only when asked for by name.
void requireVisibleVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool memoryOnly = name == "offscreen" || name == "dummy";
    if (memoryOnly && (asked == nullptr || SDL_strcasecmp(asked, name.c_str()) != 0)) {
        throw SdlWindow::NoVideo("no display to show the window on (SDL found only its " + name +
                                 " driver); start it from a desktop session, or run "
                                 "--headless --script FILE without a window");
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        throw SdlWindow::NoVideo("no display to show the window on: " +
                                 std::string(SDL_GetError()));
    }
}

}  // namespace

SdlWindow::Libraries::Libraries(const std::string& applicationId) {
    // SDL reads the class when its video starts; a value the player set in the environment
    // wins.
    if (!applicationId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", applicationId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", applicationId.c_str(), 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw NoVideo(std::string("no display to show the window on: cannot start SDL video: ") +
                      SDL_GetError());
    }
    try {
        requireVisibleVideo();
    } catch (...) {
        SDL_Quit();
        throw;
    }
    if (TTF_Init() != 0) {
        const std::string error = TTF_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot start SDL_ttf: " + error);
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::write(std::string("no PNG support, pictures are drawn as plain rectangles: ") +
                   IMG_GetError());
    }
}

SdlWindow::Libraries::~Libraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

SdlWindow::SdlWindow(const Options& options) : libraries_(options.applicationId) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The first click on a window without focus should still press a button.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Opened where it is to stay, so it does not jump there after its first frame.
    const WindowPlacement placed = options.placement
                                       ? options.placement->onDisplays(displays())
                                       : WindowPlacement{{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                                          static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                                          options.width, options.height},
                                                         false};
    window_.reset(SDL_CreateWindow(options.title.c_str(), placed.area.x, placed.area.y,
                                   placed.area.width, placed.area.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        throw NoVideo(std::string("cannot open a window: ") + SDL_GetError());
    }
    rememberWindowedArea();
    sdlRenderer_.reset(SDL_CreateRenderer(
        window_.get(), -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (!sdlRenderer_) {
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!sdlRenderer_) {
        throw NoVideo(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    showFirstFrame();
    if (options.placement) {
        // A window manager puts its frame where a new window asks to be, while SDL reports
        // where the window's inside is: once the window is shown and its frame known, the
        // same place is asked for again, which SDL then takes for the inside. Fullscreen
        // comes after, so that leaving it returns there.
        SDL_PumpEvents();
        SDL_SetWindowPosition(window_.get(), placed.area.x, placed.area.y);
        rememberWindowedArea();
    }
    setIcon(options.iconFile);
    fonts_ = std::make_unique<SdlFonts>(options.fonts);
    measurer_ = std::make_unique<SdlTextMeasurer>(*fonts_);
    renderer_ = std::make_unique<SdlRenderer>(
        sdlRenderer_.get(), *fonts_, options.picturesDir, IconTable::load(options.iconsDir),
        options.outputKeepsFrame && options.outputKeepsFrame() ? SdlRenderer::FrameStore::Output
                                                               : frameStoreFor(sdlRenderer_.get()));
    renderer_->turnWhenUpright(options.turnWhenUpright);
    gamepads_ = std::make_unique<SdlGamepads>();
    if (placed.fullscreen) {
        toggleFullscreen();
    }
}

SdlWindow::~SdlWindow() = default;

// The player sees the window at once, in the game's background colour; its icon, the
// fonts, the tables and the screens come after.
void SdlWindow::showFirstFrame() {
    const Color clear = Frame::kClearColor;
    SDL_SetRenderDrawColor(sdlRenderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdlRenderer_.get());
    SDL_RenderPresent(sdlRenderer_.get());
    Log::debug("window: first frame shown");
}

void SdlWindow::setIcon(const std::filesystem::path& file) {
    if (file.empty()) {
        return;
    }
    const SurfaceHandle icon(IMG_Load(file.string().c_str()));
    if (!icon) {
        Log::write("window: no icon, cannot read " + file.string() + ": " + IMG_GetError());
        return;
    }
    // SDL copies the pixels into the window's property.
    SDL_SetWindowIcon(window_.get(), icon.get());
}

const TextMeasurer& SdlWindow::measurer() const {
    return *measurer_;
}

bool SdlWindow::consumeResized() {
    return std::exchange(resized_, false);
}

Vec2 SdlWindow::pixelSize() const {
    const SDL_Point frame = renderer_->frameSize();
    return {static_cast<float>(frame.x), static_cast<float>(frame.y)};
}

Vec2 SdlWindow::screenShape() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindow::present() {
    SDL_RenderPresent(sdlRenderer_.get());
}

bool SdlWindow::saveScreenshot(const std::filesystem::path& file) {
    const SurfaceHandle frame = renderer_->readFrame();
    if (!frame) {
        Log::write("screenshot " + file.string() + ": nothing has been drawn yet");
        return false;
    }
    if (IMG_SavePNG(frame.get(), file.string().c_str()) != 0) {
        Log::write("screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool SdlWindow::waitEvents(std::vector<InputEvent>& out, double timeoutSeconds) {
    // An hour is as long as any wait the game asks for; SDL takes milliseconds as int.
    constexpr double kLongestWaitMs = 3600.0 * 1000.0;
    SDL_Event event;
    bool have = false;
    if (timeoutSeconds > 0) {
        // Whole milliseconds, rounded down: a caller keeping a frame schedule sleeps the rest.
        const double ms = std::clamp(std::floor(timeoutSeconds * 1000.0), 1.0, kLongestWaitMs);
        have = SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
    } else {
        have = SDL_PollEvent(&event) != 0;
    }
    bool open = true;
    while (have) {
        open = handle(event, out) && open;
        have = SDL_PollEvent(&event) != 0;
    }
    return open;
}

bool SdlWindow::handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                out.push_back({InputEvent::Kind::PointerMove, {-1, -1}, Key::Other});
            }
            if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                rememberWindowedArea();
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                renderer_->refreshViewport();
                resized_ = true;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            renderer_->dropTextures();
            resized_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            resized_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would press twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                out.push_back({event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                                 : InputEvent::Kind::PointerUp,
                               designPoint(static_cast<float>(event.button.x),
                                           static_cast<float>(event.button.y)),
                               Key::Other});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                out.push_back({InputEvent::Kind::PointerMove,
                               designPoint(static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y)),
                               Key::Other});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(window_.get(), &width, &height);
            out.push_back({event.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                                        : InputEvent::Kind::PointerUp,
                           designPoint(event.tfinger.x * static_cast<float>(width),
                                       event.tfinger.y * static_cast<float>(height)),
                           Key::Other});
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keysym& keysym = event.key.keysym;
            const bool altEnter = (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) &&
                                  (keysym.mod & KMOD_ALT) != 0;
            if (event.key.repeat == 0) {
                // F11 and Alt+Enter are the window's own: fullscreen on and off, whatever
                // the game shows.
                if (keysym.sym == SDLK_F11 || altEnter) {
                    toggleFullscreen();
                } else if (const auto key = gameKey(keysym)) {
                    out.push_back({InputEvent::Kind::KeyDown, {}, *key});
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            if (const auto key = gamepads_->handle(event)) {
                out.push_back({InputEvent::Kind::KeyDown, {}, *key});
            }
            break;
        default:
            break;
    }
    return true;
}

bool SdlWindow::fullscreen() const {
    return filledByHand_ ||
           (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    if (filledByHand_) {
        filledByHand_ = false;
        SDL_SetWindowBordered(window_.get(), SDL_TRUE);
        backToWindowedArea();
    } else if (fullscreen()) {
        if (SDL_SetWindowFullscreen(window_.get(), 0) != 0) {
            Log::write(std::string("cannot leave fullscreen: ") + SDL_GetError());
        }
        // Without a window manager no size change comes back from the X server, and SDL
        // keeps the screen's size for the window, which crops the view. Asking for the
        // window's own size again makes SDL take the size the window really has.
        backToWindowedArea();
    } else if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::write(std::string("cannot switch to fullscreen: ") + SDL_GetError());
    } else if (!fillsItsDisplay()) {
        fillDisplayByHand();
    }
    renderer_->refreshViewport();
    resized_ = true;
}

void SdlWindow::backToWindowedArea() {
    SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
}

SDL_Rect SdlWindow::displayBounds() const {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    SDL_GetDisplayBounds(display >= 0 ? display : 0, &bounds);
    return bounds;
}

// A window manager grants fullscreen within a few frames; with none (a bare X server) the
// window keeps its size whatever SDL says, so after half a second it is taken as refused.
bool SdlWindow::fillsItsDisplay() const {
    constexpr Uint32 kGrantMs = 500;
    constexpr Uint32 kPollMs = 10;
    const SDL_Rect bounds = displayBounds();
    const Uint32 start = SDL_GetTicks();
    while (true) {
        const std::optional<SDL_Point> size = x11WindowSize(window_.get());
        if (!size || (size->x >= bounds.w && size->y >= bounds.h)) {
            return true;
        }
        if (SDL_GetTicks() - start >= kGrantMs) {
            return false;
        }
        SDL_Delay(kPollMs);
    }
}

// What a window manager would have done: the window without its border, over the whole
// display it is on.
void SdlWindow::fillDisplayByHand() {
    Log::write("window: no window manager made the window fullscreen; it fills the screen itself");
    const SDL_Rect bounds = displayBounds();
    SDL_SetWindowFullscreen(window_.get(), 0);
    filledByHand_ = true;
    SDL_SetWindowBordered(window_.get(), SDL_FALSE);
    SDL_SetWindowPosition(window_.get(), bounds.x, bounds.y);
    SDL_SetWindowSize(window_.get(), bounds.w, bounds.h);
}

void SdlWindow::rememberWindowedArea() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (filledByHand_ ||
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
}

WindowPlacement SdlWindow::placement() const {
    return {windowed_, fullscreen()};
}

std::vector<WindowPlacement::Area> SdlWindow::displays() {
    std::vector<WindowPlacement::Area> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(index, &bounds) == 0) {
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return areas;
}

int SdlWindow::gamepadsConnected() const {
    return gamepads_->connected();
}

// Window coordinates are in points; on a high-density display the drawing has more pixels.
Vec2 SdlWindow::designPoint(float windowX, float windowY) const {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &pixelWidth, &pixelHeight);
    const float scaleX = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1;
    const float scaleY = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1;
    const Vec2 pixel{windowX * scaleX, windowY * scaleY};
    if (renderer_->turned()) {
        // Turned clockwise: the frame's top runs down the output's right edge.
        return renderer_->viewport().toDesign({pixel.y, static_cast<float>(pixelWidth) - pixel.x});
    }
    return renderer_->viewport().toDesign(pixel);
}
