/*
 * Drives a real SdlWindow with synthetic SDL events and checks what comes out: game input,
 * fullscreen and resize state, gamepad keys and a saved picture. The push helpers fill SDL's
 * process-wide queue, and drain() has the window turn what is queued into InputEvents. The input
 * tests drain once before pushing, so that events left from creating the window are not counted.
 * Window x maps to design x minus the bar of 120, and y is unchanged.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/SdlRenderer.h"

namespace {

// SDL's dummy video driver gives a real window and renderer without a display; events
// are pushed into SDL's queue as the system would.
class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL picks its drivers when it is initialised, so the variables must be set before the
        // window is constructed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlWindow::Options options;
        options.title = "测试";
        options.width = 1200;  // design scale 1, bars of 120 px left and right
        options.height = 640;
        window_ = std::make_unique<SdlWindow>(options);
    }
    void TearDown() override {
        window_.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    // SDL_PushEvent copies the event, so the local may go out of scope. SDL_TOUCH_MOUSEID as
    // `which` marks a mouse event that SDL derived from a touch.
    static void pushMouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // The scancode stays zero, so the window has to map keys by keycode to pass these tests.
    static void pushKey(SDL_Keycode code, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }
    // Finger positions are fractions of the window from 0 to 1, not pixels.
    static void pushFinger(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    std::vector<InputEvent> drain() {
        std::vector<InputEvent> events;
        // waitEvents returns false on a close request, so this also asserts that none came; the
        // closing test calls waitEvents itself.
        EXPECT_TRUE(window_->waitEvents(events, 0));
        return events;
    }

    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, LeftPressesArriveInDesignUnits) {
    drain();
    // 220 - 120 = 100, and 50 stays. The right press and the touch-derived press must vanish: a
    // touch already arrives as a finger event and would otherwise count twice.
    pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 220, 50);
    pushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 220, 50);
    pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 300);
    pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID);
    const std::vector<InputEvent> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_FLOAT_EQ(events[0].point.x, 100);
    EXPECT_FLOAT_EQ(events[0].point.y, 50);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerUp);
}

TEST_F(SdlWindowTest, TouchesArriveInDesignUnits) {
    drain();
    // 0.5 x 1200 = 600, less the bar of 120 gives 480; 0.25 x 640 = 160.
    pushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
    pushFinger(SDL_FINGERUP, 0.5f, 0.25f);
    const std::vector<InputEvent> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_FLOAT_EQ(events[0].point.x, 480);
    EXPECT_FLOAT_EQ(events[0].point.y, 160);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerUp);
}

TEST_F(SdlWindowTest, OnlyTheGamesKeysArrive) {
    drain();
    // Four of these 21 keys must be dropped: 0, F1, Backspace and Home. The other 17 come out in
    // the order pushed, with both Enter keys merged and keypad 3 read as Digit3.
    for (const SDL_Keycode code :
         {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER,  SDLK_ESCAPE, SDLK_1,   SDLK_9,
          SDLK_KP_3,  SDLK_a,      SDLK_j,         SDLK_z,      SDLK_0,   SDLK_F1,
          SDLK_F10,   SDLK_F12,    SDLK_BACKSPACE, SDLK_HOME,   SDLK_TAB, SDLK_UP,
          SDLK_DOWN,  SDLK_LEFT,   SDLK_RIGHT}) {
        pushKey(code);
    }
    pushKey(SDLK_TAB, 0, KMOD_LSHIFT);
    pushKey(SDLK_SPACE, 1);  // held down: not a new press
    std::vector<Key> keys;
    for (const InputEvent& event : drain()) {
        EXPECT_EQ(event.kind, InputEvent::Kind::KeyDown);
        keys.push_back(event.key);
    }
    EXPECT_EQ(keys, (std::vector<Key>{Key::Space, Key::Enter, Key::Enter, Key::Escape, Key::Digit1,
                                      Key::Digit9, Key::Digit3, Key::A, Key::J, Key::Z, Key::F10,
                                      Key::F12, Key::Tab, Key::Up, Key::Down, Key::Left, Key::Right,
                                      Key::BackTab}));
}

TEST_F(SdlWindowTest, AltEnterSwitchesFullscreenAsF11DoesAndIsNoEnter) {
    drain();
    pushKey(SDLK_RETURN, 0, KMOD_LALT);
    EXPECT_TRUE(drain().empty());
    EXPECT_TRUE(window_->fullscreen());
    EXPECT_TRUE(window_->placement().fullscreen);
    pushKey(SDLK_KP_ENTER, 0, KMOD_RALT);
    drain();
    EXPECT_FALSE(window_->fullscreen());
}

// Leaving fullscreen gives the window its own size back, in SDL's eyes too: the view is
// laid out for it, not for the screen it filled.
TEST_F(SdlWindowTest, TheRoundTripThroughFullscreenEndsAtTheWindowsOwnSize) {
    drain();
    const WindowPlacement before = window_->placement();
    const Vec2 pixelsBefore = window_->pixelSize();
    // Each press is drained on its own, so the window has handled the switch to fullscreen before
    // the switch back is queued.
    pushKey(SDLK_F11);
    drain();
    pushKey(SDLK_F11);
    drain();
    EXPECT_EQ(window_->placement(), before);
    EXPECT_FLOAT_EQ(window_->pixelSize().x, pixelsBefore.x);
    EXPECT_FLOAT_EQ(window_->pixelSize().y, pixelsBefore.y);
}

// SDL's virtual joystick stands for a controller plugged in and pulled out while the
// game runs.
TEST_F(SdlWindowTest, AGamepadPluggedInPlaysAndPulledOutIsLetGo) {
    // The dummy driver's window never has the focus, and SDL keeps a pad's presses from
    // a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    drain();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    drain();
    // SDL_JoystickFromInstanceID finds opened joysticks only, so a non-null result below also
    // shows that the window opened the pad. The pointer is borrowed and not closed here.
    ASSERT_EQ(window_->gamepadsConnected(), 1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    // Setting a virtual button only stores its state; SDL_JoystickUpdate notices the change and
    // queues the event. Without the update in between, press and release would cancel out unseen.
    // The release must yield no key.
    const auto pressed = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(joystick, button, SDL_RELEASED);
        SDL_JoystickUpdate();
        std::vector<Key> keys;
        for (const InputEvent& event : drain()) {
            keys.push_back(event.key);
        }
        return keys;
    };
    EXPECT_EQ(pressed(SDL_CONTROLLER_BUTTON_A), std::vector<Key>{Key::Enter});
    EXPECT_EQ(pressed(SDL_CONTROLLER_BUTTON_B), std::vector<Key>{Key::Escape});
    EXPECT_EQ(pressed(SDL_CONTROLLER_BUTTON_START), std::vector<Key>{Key::F10});
    EXPECT_EQ(pressed(SDL_CONTROLLER_BUTTON_BACK), std::vector<Key>{Key::A});
    EXPECT_EQ(pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN), std::vector<Key>{Key::Down});

    // Axis values reach 32767, so 30000 is nearly full right; one push must give exactly one Right
    // in this drain.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    SDL_JoystickUpdate();
    std::vector<Key> stick;
    for (const InputEvent& event : drain()) {
        stick.push_back(event.key);
    }
    EXPECT_EQ(stick, std::vector<Key>{Key::Right});

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    drain();
    EXPECT_EQ(window_->gamepadsConnected(), 0);
    // Hints are process-wide, so the override is cleared for the tests that follow.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

TEST_F(SdlWindowTest, F11SwitchesFullscreenOnAndOffAndIsNoKeyOfTheGame) {
    drain();
    EXPECT_FALSE(window_->fullscreen());
    pushKey(SDLK_F11);
    EXPECT_TRUE(drain().empty());
    EXPECT_TRUE(window_->fullscreen());
    EXPECT_TRUE(window_->consumeResized()) << "the new size is drawn";
    pushKey(SDLK_F11);
    drain();
    EXPECT_FALSE(window_->fullscreen());
}

TEST_F(SdlWindowTest, ClosingEndsTheLoopAndResizingAsksForADraw) {
    drain();
    // Reading the flag also clears it. The first call discards what creating the window may have
    // set, so the later true comes from the pushed event.
    window_->consumeResized();
    EXPECT_FALSE(window_->consumeResized());

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&resized);
    drain();
    EXPECT_TRUE(window_->consumeResized());
    EXPECT_FALSE(window_->consumeResized());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Queued behind the quit on purpose: waitEvents must read on past the close, hand over the key
    // and still return false.
    pushKey(SDLK_SPACE);
    std::vector<InputEvent> events;
    EXPECT_FALSE(window_->waitEvents(events, 0.01));
    EXPECT_EQ(events.size(), 1u);  // what came with the close is still delivered
}

TEST_F(SdlWindowTest, AScreenshotIsTheLastDrawnFrame) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("herodice-window-test-shot-" + std::to_string(::getpid()) + ".png");
    // Nothing has been presented yet, so there is no frame to save and the call must report
    // failure.
    EXPECT_FALSE(window_->saveScreenshot(file));
    EXPECT_FLOAT_EQ(window_->pixelSize().x, 1200);
    EXPECT_FLOAT_EQ(window_->pixelSize().y, 640);

    SdlRenderer& renderer = window_->renderer();
    renderer.beginFrame(Color{0, 0, 0, 255});
    // Design x 0 to 480 lands on window x 120 to 600. Pixel 300 is therefore red, 900 keeps the
    // black of beginFrame, and 60 lies in the left bar.
    renderer.fillRect({0, 0, 480, 640}, Color{255, 0, 0, 255});
    renderer.endFrame();
    window_->present();
    ASSERT_TRUE(window_->saveScreenshot(file));

    SurfaceHandle shot(IMG_Load(file.string().c_str()));
    // The picture is in memory by now; removing the file before the assertions leaves nothing
    // behind when one fails.
    std::filesystem::remove(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1200);
    EXPECT_EQ(shot->h, 640);
    SurfaceHandle pixels(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // Rows are pitch bytes apart, so the row offset is added in bytes before the cast to 32-bit
    // pixels. The mask drops alpha and leaves 0xRRGGBB.
    const auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                               y * pixels->pitch)[x] &
               0xFFFFFF;
    };
    EXPECT_EQ(at(300, 300), 0xFF0000u);
    EXPECT_EQ(at(900, 300), 0x000000u);
    const Color bar = SdlRenderer::kLetterboxColor;
    EXPECT_EQ(at(60, 300), static_cast<Uint32>(bar.r << 16 | bar.g << 8 | bar.b));
}

}  // namespace
