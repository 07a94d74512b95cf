#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"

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
        SdlFonts::Files fonts;
        std::filesystem::path picturesDir = "assets/pictures";
        // The desktop entry's name without ".desktop": the window's class (WM_CLASS under
        // X11, the app id under Wayland), so a desktop groups the window with its entry.
        std::string applicationId;
        // A PNG for the title bar and task switcher; none when empty or unreadable.
        std::filesystem::path iconFile;
    };

    // Throws std::runtime_error when there can be no window (no display, no video).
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

    // The drawable size in pixels, as a game asks for its screen's width and height.
    Vec2 pixelSize() const;

    SdlRenderer& renderer() { return *renderer_; }
    const TextMeasurer& measurer() const;

    void present();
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

    void setIcon(const std::filesystem::path& file);
    bool handle(const SDL_Event& event, std::vector<InputEvent>& out);
    Vec2 designPoint(float windowX, float windowY) const;

    Libraries libraries_;
    WindowHandle window_;
    RendererHandle sdlRenderer_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool resized_ = true;
};
