#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/clock/DateTime.h"
#include "engine/scene/Input.h"

class Store;
class World;

// What the driver needs of a running game; the app provides it for headless and window runs.
class DriverHost {
public:
    virtual ~DriverHost() = default;

    virtual void seed(std::uint64_t value) = 0;
    // Starts the game: the loading screen runs until the game screen is shown.
    virtual void start() = 0;
    // Closes the game screen and starts again from the loading screen on the same save,
    // as quitting and opening the game does.
    virtual void restart() = 0;
    virtual void runFrame(double seconds) = 0;
    virtual World* shownWorld() = 0;
    virtual const Store& store() const = 0;
    virtual void setDeviceClock(const DateTime& local, std::int64_t offsetSeconds) = 0;
    // Each returns an empty text on success, else what went wrong.
    virtual std::string setTimeService(std::string_view mode) = 0;
    virtual std::string roll(int steps) = 0;
    // Presses a key as the keyboard would, on the shown screen.
    virtual void pressKey(Key key) = 0;
    // Sets an attribute of the hero's record through its setter, as a developer panel would.
    virtual std::string setRecord(std::string_view attribute, int value) = 0;
    // Sets a developer setting of the event engine ("autowin", "testevent").
    virtual std::string setDeveloperSetting(std::string_view name, int value) = 0;
    // Sets every monster card count, as the developer panel gives cards.
    virtual std::string setCards(int count) = 0;
    virtual std::string screenshot(const std::filesystem::path& file) = 0;
    // Drives the simulated advertising service: hold, auto, load-ok, load-fail, complete,
    // close.
    virtual std::string ads(std::string_view action) = 0;
    // Answers the open payment sheet of the simulated purchase service: ok or cancel.
    virtual std::string purchase(std::string_view answer) = 0;
    // Compares the frame as drawn, piece by piece, with the same state drawn whole.
    virtual std::string checkFrame() = 0;
};
