#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Input.h"
#include "game/ScreenReaderMirror.h"
#include "shell/GameLoop.h"

class BrowserSaveExchange;
class FirstGestureAudio;
class GameApp;
class SdlWindow;

// The game in a browser tab: the browser calls step() before each of its frames while the
// game moves; while it waits, the frames stop and a timer calls step() when the next one is
// due. A step runs a frame of the game only when one is due, input arrived or the canvas
// changed, or a reply arrived. The save is copied to IndexedDB after every frame that wrote
// it, and when the page is hidden or left.
class BrowserGame {
public:
    BrowserGame(std::unique_ptr<SdlWindow> window, std::unique_ptr<BrowserSaveExchange> exchange,
                std::unique_ptr<GameApp> app, FirstGestureAudio& sound);
    ~BrowserGame();

    void step();
    // A fetch's reply arrived: a sleeping page steps at once to take it.
    static void replyArrived();
    // The page is being hidden or left: everything changed is written and copied now.
    void pageHidden();
    // For the page's tests, as JSON: whether the named object is shown (and, a button,
    // pressable), where it is in the canvas's pixels, and the text it shows;
    // {"found":false} when there is none.
    std::string describe(std::string_view name);
    // A press from the page's off-screen copy for screen readers: as a tap on the named
    // button, if one could tap it now.
    bool press(std::string_view name);
    BrowserSaveExchange& exchange() { return *exchange_; }
    // The player's first touch, click or key: the sound opens.
    void firstGesture();

private:
    std::unique_ptr<SdlWindow> window_;
    // Before the game, which links to it and goes first.
    std::unique_ptr<BrowserSaveExchange> exchange_;
    std::unique_ptr<GameApp> app_;
    FirstGestureAudio& sound_;  // the game's, owned by it
    GameLoop loop_;
    bool leaving_ = false;  // the page is being hidden or left
    std::vector<InputEvent> input_;
    double nextFrameAt_ = 0;  // steady seconds
    bool asleep_ = false;     // the page's frames are paused until a timer's step
    bool presented_ = false;  // the canvas shows a frame of the game
    ScreenReaderMirror mirror_;
};
