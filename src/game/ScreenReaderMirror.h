#pragma once

#include <optional>
#include <string>
#include <string_view>

class Screens;

// What a screen reader is told of the game, which it cannot read off the board's pixels:
// the hero's status, the story, the texts of the open panel, every button that can be
// pressed now and the messages on screen, as one JSON object for the page's off-screen
// copy (web/herodice-page.js). Read after a frame that drew, so it costs nothing at rest.
class ScreenReaderMirror {
public:
    // The shown game as JSON; nullopt while it is what the last call gave.
    std::optional<std::string> changes(Screens& screens);
    // Presses the named button as a tap would, if it is shown and can be pressed now.
    static bool press(Screens& screens, std::string_view name);

private:
    std::string last_;
};
