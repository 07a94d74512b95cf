#pragma once

#include <functional>

#include "backends/headless/DriverHost.h"
#include "shell/GameLoop.h"

class GameApp;
class ManualDeviceClock;
class Renderer;

// Lets the driver run the game: frames of a fixed step on a clock set by hand, drawn
// through whatever renderer the run has (none headless, the window's otherwise).
class GameDriverHost : public DriverHost {
public:
    using Screenshot = std::function<std::string(const std::filesystem::path&)>;
    using FrameCheck = std::function<std::string()>;

    GameDriverHost(GameApp& app, ManualDeviceClock& clock, Renderer& renderer,
                   Screenshot screenshot, std::function<void()> afterFrame = {});

    void seed(std::uint64_t value) override;
    void start() override;
    void restart() override;
    void runFrame(double seconds) override;
    World* shownWorld() override;
    const Store& store() const override;
    void setDeviceClock(const DateTime& local, std::int64_t offsetSeconds) override;
    std::string setTimeService(std::string_view mode) override;
    std::string roll(int steps) override;
    void pressKey(Key key) override;
    std::string setRecord(std::string_view attribute, int value) override;
    std::string setDeveloperSetting(std::string_view name, int value) override;
    std::string setCards(int count) override;
    std::string screenshot(const std::filesystem::path& file) override;
    std::string ads(std::string_view action) override;
    std::string purchase(std::string_view answer) override;
    std::string checkFrame() override;
    // Window runs only; without one the check is skipped with a note.
    void setFrameCheck(FrameCheck check) { frameCheck_ = std::move(check); }
    // A bot sees the screen through its objects: drawing would only cost time.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    // Whether the last frame drew anything new, so a window knows to show it.
    bool lastFrameDrew() const { return lastFrameDrew_; }
    // How long the game's own work in the last frame took on the steady clock; the wait
    // for replies that stands in for real time passing is not part of it.
    double lastFrameSeconds() const { return lastFrameSeconds_; }

private:
    GameApp& app_;
    ManualDeviceClock& clock_;
    Renderer& renderer_;
    GameLoop loop_;
    Screenshot screenshot_;
    FrameCheck frameCheck_;
    std::function<void()> afterFrame_;
    bool lastFrameDrew_ = false;
    bool drawing_ = true;
    double lastFrameSeconds_ = 0;
};
