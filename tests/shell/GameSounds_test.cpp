// Which effect each player action sounds, through the real game screen and the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/Driver.h"
#include "backends/headless/NullRenderer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "hero/FloatingMessages.h"
#include "shell/GameApp.h"
#include "shell/GameDriverHost.h"

namespace {

// A whole game run headless whose audio remembers what it was asked to play.
class SoundedGame {
public:
    SoundedGame() {
        auto clock = std::make_unique<ManualDeviceClock>();
        // The app takes ownership of the clock through the options, but the driver host needs the
        // same clock, so a reference is kept before the move.
        ManualDeviceClock& clockRef = *clock;
        auto audio = std::make_unique<SilentAudio>();
        // Borrowed: the app owns the audio from here on, and the pointer serves to read back what
        // was played.
        audio_ = audio.get();
        GameApp::Options options;
        options.store = Store::inMemory();
        options.deviceClock = std::move(clock);
        options.audio = std::move(audio);
        options.measurer = &measurer_;
        options.seed = 7;
        options.screenSize = [] { return Vec2{960, 640}; };
        app_ = std::make_unique<GameApp>(std::move(options));
        host_ = std::make_unique<GameDriverHost>(
            *app_, clockRef, renderer_, [](const std::filesystem::path&) { return std::string(); });
    }

    // Runs the script and returns the effects it sounded.
    std::vector<std::string> play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        Driver driver(*host_);
        // A script that fails marks the test as failed but does not stop it; the effects so far
        // are still returned.
        EXPECT_EQ(driver.run(in, out, err), 0) << script << err.str();
        // The list runs from the game's construction, not from this script: a second play()
        // returns the first one's effects as well.
        return audio_->played();
    }

    static long count(const std::vector<std::string>& played, const std::string& effect) {
        return std::count(played.begin(), played.end(), effect);
    }

    // Reads the list without running a script, for effects caused by a direct call.
    const std::vector<std::string>& played() const { return audio_->played(); }

private:
    // Declared before the app and the host, which are handed the measurer and the renderer, so
    // that both are destroyed after them.
    EstimateTextMeasurer measurer_;
    NullRenderer renderer_;
    SilentAudio* audio_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameDriverHost> host_;
};

TEST(GameSounds, EachActionSoundsItsOwnEffect) {
    struct Case {
        const char* script;
        const char* effect;
        long times;
    };
    // Only the named effect is counted, so one script can serve two cases: "roll 3" must sound
    // "dice" once and "step" three times, one for each square walked.
    for (const Case& c : {
             Case{"roll 3\nwait 3\n", "dice", 1},
             Case{"roll 3\nwait 3\n", "step", 3},
             Case{"click settings_but\n", "press", 1},
             Case{"record money 500\n", "reward", 1},
             Case{"record power 9\n", "reward", 1},
             Case{"record needEXP 0\n", "levelup", 1},
             Case{"record playtimes 0\npress space\n", "refusal", 1},
         }) {
        SCOPED_TRACE(c.script);
        // A new game for each case, since effects pile up in the list and would spoil the next
        // count.
        SoundedGame game;
        EXPECT_EQ(SoundedGame::count(game.play(c.script), c.effect), c.times);
    }
}

TEST(GameSounds, StartingSoundsNothing) {
    SoundedGame game;
    EXPECT_TRUE(game.play("frames 1\n").empty());
}

TEST(GameSounds, LossesAndSpendingAreSilent) {
    SoundedGame game;
    // Money goes up to 500, down to 100, then power is set to 1: only the first of the three may
    // sound "reward".
    const auto played = game.play("record money 500\nrecord money 100\nrecord power 1\n");
    EXPECT_EQ(SoundedGame::count(played, "reward"), 1);
}

TEST(GameSounds, FloatingMessagesSoundAndRefusalsSoundOnlyTheirOwn) {
    SoundedGame game;
    game.play("frames 1\n");
    // Called directly, with no frame run afterwards, so the effect has to be in the list as soon
    // as show() returns.
    FloatingMessages::show("你好");
    EXPECT_EQ(game.played(), std::vector<std::string>{"message"});
    // Space presses the dice button, which clicks; the refusal sounds instead of "message".
    game.play("record playtimes 0\npress space\n");
    EXPECT_EQ(game.played(), (std::vector<std::string>{"message", "press", "refusal"}));
}

TEST(GameSounds, SwitchedOffInSettingsNothingMoreSounds) {
    // The two presses are settings_but and sound_toggle. Comparing the whole list proves that the
    // click on settings_close, the roll, its steps and the money gained all stayed silent.
    SoundedGame game;
    const auto played = game.play(
        "click settings_but\nclick sound_toggle\nclick settings_close\n"
        "roll 2\nwait 3\nrecord money 900\n");
    // The press that switches sound off is still heard; nothing after it is.
    EXPECT_EQ(played, (std::vector<std::string>{"press", "press"}));
}

}  // namespace
