/*
 * Plays effects through SdlAudio into a file and compares what was written with the rendered
 * samples. The fixture chooses the driver and the file through environment variables, which must
 * be set before a test opens its device. A test that reads the output keeps SdlAudio in an inner
 * block, so that the device has closed before the file is read.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundEffects.h"
#include "engine/base/Log.h"

namespace {

// SDL's disk audio driver plays into a file at the pace of a real device, so what the
// device's callback produced can be read back sample for sample.
class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from writing to one file.
        file_ = std::filesystem::temp_directory_path() /
                ("herodice-audio-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        Log::setSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be replaced before the fixture is
        // destroyed.
        Log::setSink({});
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        // Removing a file that does not exist is no error, which matters when no device was
        // opened.
        std::filesystem::remove(file_);
    }

    // Polls every 10 ms. A failed ASSERT here leaves only this helper; the calling test goes on.
    static void waitUntilQuiet(SdlAudio& audio) {
        for (int waited = 0; audio.playing() > 0 && waited < 3000; waited += 10) {
            SDL_Delay(10);
        }
        ASSERT_EQ(audio.playing(), 0) << "a sound played for more than 3 s";
    }

    // What the device played; the file is complete once the device has closed.
    std::vector<std::int16_t> heard() const {
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        // The division drops an odd last byte, so only whole samples are copied.
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t),
                    reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    static std::vector<std::int16_t> scaled(std::string_view effect, float volume) {
        std::vector<std::int16_t> samples = SoundEffects::render(effect);
        for (std::int16_t& sample : samples) {
            // Rounds to the nearest value, halves away from zero: 3 at volume 0.5 gives 2. The
            // search for these samples is exact, so the player has to round alike.
            sample = static_cast<std::int16_t>(std::lround(sample * volume));
        }
        return samples;
    }

    static std::size_t audible(const std::vector<std::int16_t>& samples) {
        return std::count_if(samples.begin(), samples.end(), [](std::int16_t s) { return s; });
    }

    // The file holds the sound once, whole, and nothing else but silence.
    static void expectHeardOnce(const std::vector<std::int16_t>& heard,
                                const std::vector<std::int16_t>& sound) {
        ASSERT_GT(heard.size(), sound.size());
        // The search finds one unbroken copy but would also pass with two; the equal count of
        // non-zero samples below rules out a second copy or stray fragments.
        EXPECT_NE(std::search(heard.begin(), heard.end(), sound.begin(), sound.end()), heard.end())
            << "the sound is not in the output as made";
        EXPECT_EQ(audible(heard), audible(sound));
    }

    std::filesystem::path file_;
    std::vector<std::string> log_;
};

TEST_F(SdlAudioTest, AnEffectIsPlayedAsItsSamplesScaledByTheVolume) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        audio.setVolume(0.5f);
        audio.play("dice");
        waitUntilQuiet(audio);
    }
    expectHeardOnce(heard(), scaled("dice", 0.5f));
    EXPECT_TRUE(log_.empty());
}

TEST_F(SdlAudioTest, TheSameEffectTwiceAtOnceIsOneSound) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        audio.play("reward");
        audio.play("reward");
        // The second play adds no voice while the first still sounds.
        EXPECT_EQ(audio.playing(), 1);
        waitUntilQuiet(audio);
    }
    expectHeardOnce(heard(), scaled("reward", 1.0f));
}

TEST_F(SdlAudioTest, SwitchingOffSilencesWhatIsPlayingAndWhatComes) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        audio.play("levelup");
        // Gives the device time to mix a little, so that the switch interrupts a sound under way.
        SDL_Delay(50);
        audio.setEnabled(false);
        // Checked without waiting: the switch drops the sound at once and does not let it fade or
        // finish.
        EXPECT_EQ(audio.playing(), 0);
        audio.play("dice");
        EXPECT_EQ(audio.playing(), 0);
    }
    const std::vector<std::int16_t> output = heard();
    const std::vector<std::int16_t> levelup = scaled("levelup", 1.0f);
    // At most what was mixed before the switch: a fraction of the whole sound.
    EXPECT_LT(audible(output), levelup.size() / 3);
}

TEST_F(SdlAudioTest, ASoundStillPlayingWhenTheGameClosesIsHeardToItsEnd) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        // Nothing waits here, so closing the device has to let the sound finish first.
        audio.play("levelup");
    }
    expectHeardOnce(heard(), scaled("levelup", 1.0f));
}

// The disk driver starts its file afresh at every opening, so the file holds only what
// was heard after the device opened again.
TEST_F(SdlAudioTest, AQuietDeviceRestsAndOpensAgainAtTheNextSound) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        audio.play("press");
        waitUntilQuiet(audio);
        audio.idle();
        EXPECT_TRUE(audio.deviceOpen()) << "closed before the quiet spell was over";
        // Long enough for the quiet spell to pass; the next idle() is then expected to close the
        // device.
        SDL_Delay(3100);
        audio.idle();
        EXPECT_FALSE(audio.deviceOpen());
        // Set while closed, in force once the device opens again.
        audio.setVolume(0.25f);
        audio.play("step");
        EXPECT_TRUE(audio.deviceOpen());
        waitUntilQuiet(audio);
    }
    expectHeardOnce(heard(), scaled("step", 0.25f));
    EXPECT_TRUE(log_.empty());
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameSaysSoOnceAndPlaysSilently) {
    // Replaces the driver set by the fixture, so that opening fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.open());
    for (std::string_view effect : SoundEffects::names()) {
        audio.play(effect);
    }
    audio.setVolume(0.3f);
    audio.setEnabled(false);
    audio.idle();
    EXPECT_EQ(audio.playing(), 0);
    // The volume is kept even without a device.
    EXPECT_EQ(audio.volume(), 0.3f);
    // One line in all: the failed opening is logged, and playing every effect afterwards adds
    // nothing.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("audio: no sound device"), std::string::npos) << log_[0];
}

}  // namespace
