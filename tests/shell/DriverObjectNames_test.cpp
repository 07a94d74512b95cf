// The object names the driver scripts click, read and expect are the driver's interface:
// every one of them must exist in the game as the program builds it for a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/Driver.h"
#include "backends/headless/NullRenderer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "shell/GameApp.h"
#include "shell/GameDriverHost.h"

namespace {

const std::filesystem::path kDriverScripts =
    std::filesystem::path(HERODICE_TEST_DATA).parent_path() / "driver";

// The object named by every click, label and expect line; a quoted click names a caption.
std::set<std::string> namesInScripts() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kDriverScripts)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            Driver::Command command;
            std::string error;
            if (line.empty() || line[0] == '#' || !Driver::parse(line, number, command, error)) {
                continue;
            }
            const bool naming =
                command.name == "click" || command.name == "label" || command.name == "expect";
            if (naming && command.args[0][0] != '\x01') {
                names.insert(command.args[0]);
            }
        }
    }
    return names;
}

// The game as `herodice --headless --script` runs it, on a store in memory.
class ScriptedGame {
public:
    ScriptedGame() {
        auto clock = std::make_unique<ManualDeviceClock>();
        ManualDeviceClock& deviceClock = *clock;
        GameApp::Options options;
        options.store = Store::inMemory();
        options.deviceClock = std::move(clock);
        options.audio = std::make_unique<SilentAudio>();
        options.measurer = &measurer_;
        options.seed = 1;
        options.screenSize = [] { return Vec2{960, 640}; };
        options.timeInProcess = true;
        app_ = std::make_unique<GameApp>(std::move(options));
        host_ = std::make_unique<GameDriverHost>(*app_, deviceClock, renderer_,
                                                 GameDriverHost::Screenshot{});
        host_->start();
    }

    // 0 when every line ran, as the driver's exit status.
    int run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        const int status = Driver(*host_).run(in, out, out);
        said = out.str();
        return status;
    }
    bool has(const std::string& name) { return host_->shownWorld()->root().find(name) != nullptr; }
    bool shows(const std::string& name) {
        const Object* object = host_->shownWorld()->root().find(name);
        return object != nullptr && object->activeInHierarchy();
    }

    // What the last script printed and complained of.
    std::string said;

private:
    EstimateTextMeasurer measurer_;
    NullRenderer renderer_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameDriverHost> host_;
};

// Built only while they show, each with the lines that bring it up.
struct ShownOnDemand {
    std::vector<std::string> names;
    std::string script;
};

const std::vector<ShownOnDemand> kShownOnDemand = {
    {{"message_text"}, "wait 2\nclick battlefield_but\nframes 2\n"},
    {{"status_delta_text"}, "clock 2027-01-05T08:00:00+08:00\nwait 2\nroll 1\nframes 2\n"},
    {{"purchase_sheet_text", "purchase_confirm"},
     "wait 2\nclick shop_but\nclick shop_buy_diamonds_60\nframes 1\n"},
    {{"ad_video_title", "ad_video_close"},
     "clock 2027-01-05T08:00:00+08:00\nads hold\nwait 3\nads load-ok\nwait 200 0.1\nclick "
     "test_but\nclick test_seeADS\nframes 2\n"},
};

}  // namespace

TEST(DriverObjectNames, EveryNameTheScriptsUseIsInTheGame) {
    const std::set<std::string> names = namesInScripts();
    ASSERT_FALSE(names.empty()) << "no driver script found under " << kDriverScripts;
    ScriptedGame game;
    ASSERT_EQ(game.run("wait 2\n"), 0) << game.said;

    // The first-start hint is built only on a save that has never played; the script that
    // names its parts (every_moment_readable) checks them on such a save itself.
    std::set<std::string> onDemand = {"first_hint_step", "first_hint_skip"};
    for (const ShownOnDemand& group : kShownOnDemand) {
        onDemand.insert(group.names.begin(), group.names.end());
    }
    for (const std::string& name : names) {
        if (!onDemand.count(name)) {
            EXPECT_TRUE(game.has(name)) << name;
        }
    }
    for (const ShownOnDemand& group : kShownOnDemand) {
        ScriptedGame fresh;
        ASSERT_EQ(fresh.run(group.script), 0) << group.script << fresh.said;
        for (const std::string& name : group.names) {
            EXPECT_TRUE(fresh.shows(name)) << name << " did not show";
        }
    }
}
