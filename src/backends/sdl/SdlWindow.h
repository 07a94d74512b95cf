#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlHandles.h"
#include "engine/base/WindowPlacement.h"
#include "engine/scene/Input.h"

class SdlGamepads;
class SdlRenderer;
class SdlTextMeasurer;
class TextMeasurer;

// The player's window: SDL and its libraries, a resizable window with its renderer, the
// fonts, and input turned into design-space events.
class SdlWindow {
public:
    struct Options {
        std::string title;
        int width = 960;
        int height = 640;
        // Where the window was last closed: brought back onto a display that exists, in
        // place of the centred width x height.
        std::optional<WindowPlacement> placement;
        SdlFonts::Files fonts;
        std::filesystem::path picturesDir = "assets/pictures";
        std::filesystem::path iconsDir;  // holds icons.txt and the icons it names
        // The desktop entry's name without ".desktop": the window's class (WM_CLASS under
        // X11, the app id under Wayland), so a desktop groups the window with its entry.
        std::string applicationId;
        // A PNG for the title bar and task switcher; none when empty or unreadable.
        std::filesystem::path iconFile;
        // Turn the board a quarter when the window is taller than wide (a phone's browser).
        bool turnWhenUpright = false;
        // Whether the output, once made, keeps its pixels from one frame to the next (a
        // browser canvas asked to preserve them): the frame is then kept there, and only
        // what changed is drawn, instead of a texture copied whole into it every frame.
        std::function<bool()> outputKeepsFrame;
    };

    // No display to show a window on: SDL found no video device, or only one that draws
    // into memory (its offscreen and dummy drivers) without being asked for it.
    struct NoVideo : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws NoVideo when there can be no visible window, std::runtime_error when a library
    // fails to start.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Waits up to timeoutSeconds for an event (0: only looks), then takes every pending
    // one. Presses, releases and the game's keys are appended to out. False once the
    // window was closed.
    bool waitEvents(std::vector<InputEvent>& out, double timeoutSeconds);
    // Whether the window changed size or was uncovered since the last call, so the next
    // frame must be drawn whatever changed in the game.
    bool consumeResized();
    bool resizePending() const { return resized_; }

    // The drawable size in pixels, as a game asks for its screen's width and height; turned
    // with the board when the board is.
    Vec2 pixelSize() const;
    // The drawable size in pixels as the screen stands, never turned: the shape a layout is
    // chosen for.
    Vec2 screenShape() const;

    SdlRenderer& renderer() { return *renderer_; }
    const TextMeasurer& measurer() const;

    void present();
    // Whether the window fills the screen; F11 and Alt+Enter switch it.
    bool fullscreen() const;
    void toggleFullscreen();
    // The window's own place and size (those it has out of fullscreen) and whether it is
    // fullscreen now: what the next start brings back.
    WindowPlacement placement() const;
    // The desktop's displays, the primary first.
    static std::vector<WindowPlacement::Area> displays();
    int gamepadsConnected() const;
    // The last drawn frame as PNG.
    bool saveScreenshot(const std::filesystem::path& file);

private:
    // SDL, SDL_ttf and SDL_image are started first and shut down last.
    struct Libraries {
        explicit Libraries(const std::string& applicationId);
        ~Libraries();
        Libraries(const Libraries&) = delete;
        Libraries& operator=(const Libraries&) = delete;
    };

    void showFirstFrame();
    void setIcon(const std::filesystem::path& file);
    bool handle(const SDL_Event& event, std::vector<InputEvent>& out);
    Vec2 designPoint(float windowX, float windowY) const;
    void rememberWindowedArea();
    void backToWindowedArea();
    SDL_Rect displayBounds() const;
    bool fillsItsDisplay() const;
    void fillDisplayByHand();

    Libraries libraries_;
    WindowHandle window_;
    RendererHandle sdlRenderer_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlGamepads> gamepads_;
    // The place and size out of fullscreen, followed as the window moves and resizes.
    WindowPlacement::Area windowed_;
    // Fullscreen made by the window itself, where no window manager grants it.
    bool filledByHand_ = false;
    bool resized_ = true;
};
