/*
 * Feeds short hand-made sample lists into the mixer and compares the mixed 16-bit output exactly.
 * A sound takes a voice when started, each mix call moves the playing voices forward by the
 * buffer's length, and a voice is freed when its samples run out or the mixer is halted. Voices
 * are summed first, then scaled by the volume and held to the 16-bit range. The last test repeats
 * this with a real rendered effect.
 */
#include "engine/audio/EffectMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundEffects.h"

namespace {

std::vector<std::int16_t> mixed(EffectMixer& mixer, std::size_t frames) {
    // A mixer that added to the buffer, or skipped its silent part, would let 1234 show up in the
    // results.
    std::vector<std::int16_t> out(frames, 1234);  // stale bytes, as a device buffer holds
    mixer.mix(out);
    return out;
}

TEST(EffectMixer, TwoVoicesAddSampleForSample) {
    const std::vector<std::int16_t> low{100, -200, 300, 400};
    const std::vector<std::int16_t> high{1000, 2000, -3000, 4000};
    EffectMixer mixer;
    ASSERT_TRUE(mixer.start(low));
    ASSERT_TRUE(mixer.start(high));
    EXPECT_EQ(mixer.playing(), 2);
    EXPECT_EQ(mixed(mixer, 4), (std::vector<std::int16_t>{1100, 1800, -2700, 4400}));
    // Both sounds end exactly with the buffer, and their voices are already free after that same
    // call, without another mix.
    EXPECT_EQ(mixer.playing(), 0);
}

TEST(EffectMixer, ALoudSumIsHeldAtTheSixteenBitLimits) {
    struct Case {
        std::int16_t sample;
        int voices;
        float volume;
        std::int16_t expected;
    };
    // Two voices at 30000 sum to 60000 and are cut to 32767. For three at 20000 the sum of 60000
    // is halved to 30000; limiting before the volume would give only about 16384. The sum
    // therefore needs more than 16 bits.
    const Case cases[] = {
        {30000, 2, 1.0f, 32767},
        {-30000, 2, 1.0f, -32768},
        {32767, 16, 1.0f, 32767},
        {-32768, 16, 1.0f, -32768},
        // Turned down after summing: three loud voices at half volume come out whole.
        {20000, 3, 0.5f, 30000},
        {-20000, 3, 0.5f, -30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sample << " x" << c.voices << " at " << c.volume);
        const std::vector<std::int16_t> samples(3, c.sample);
        EffectMixer mixer;
        mixer.setVolume(c.volume);
        for (int voice = 0; voice < c.voices; ++voice) {
            ASSERT_TRUE(mixer.start(samples));
        }
        EXPECT_EQ(mixed(mixer, 3), std::vector<std::int16_t>(3, c.expected));
    }
}

TEST(EffectMixer, VolumeScalesEverySampleAndIsHeldBetweenZeroAndOne) {
    const std::vector<std::int16_t> samples{10000, -10000, 3, -32768};
    struct Case {
        float volume;
        float heard;
        std::vector<std::int16_t> expected;
    };
    // Results are rounded to the nearest whole sample, not truncated: 3 at half volume is 1.5 and
    // becomes 2, and at a quarter it is 0.75 and becomes 1. Volumes of 2 and -1 are stored as 1
    // and 0.
    const Case cases[] = {
        {1.0f, 1.0f, {10000, -10000, 3, -32768}}, {0.5f, 0.5f, {5000, -5000, 2, -16384}},
        {0.25f, 0.25f, {2500, -2500, 1, -8192}},  {0.0f, 0.0f, {0, 0, 0, 0}},
        {2.0f, 1.0f, {10000, -10000, 3, -32768}}, {-1.0f, 0.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EffectMixer mixer;
        mixer.setVolume(c.volume);
        EXPECT_EQ(mixer.volume(), c.heard);
        ASSERT_TRUE(mixer.start(samples));
        EXPECT_EQ(mixed(mixer, 4), c.expected);
    }
}

TEST(EffectMixer, AVoiceEndingMidBufferLeavesTheRestSilentAndFreesItsVoice) {
    const std::vector<std::int16_t> shortSound{500, 600, 700};
    const std::vector<std::int16_t> longSound(8, 10);
    EffectMixer mixer;
    ASSERT_TRUE(mixer.start(shortSound));
    ASSERT_TRUE(mixer.start(longSound));
    // The short sound adds to the first three samples only, so 700 + 10 is followed by plain 10s.
    // The long one has used 5 of its 8 samples and has 3 left for the next buffer.
    EXPECT_EQ(mixed(mixer, 5), (std::vector<std::int16_t>{510, 610, 710, 10, 10}));
    EXPECT_EQ(mixer.playing(), 1);
    // The long one goes on where it left off; then only silence.
    EXPECT_EQ(mixed(mixer, 5), (std::vector<std::int16_t>{10, 10, 10, 0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
    // With no voice playing, mix still has to overwrite the buffer with zeros.
    EXPECT_EQ(mixed(mixer, 2), (std::vector<std::int16_t>{0, 0}));
}

TEST(EffectMixer, WithEveryVoiceBusyANewSoundIsRefusedUntilOneEnds) {
    const std::vector<std::int16_t> longSound(10, 1);
    const std::vector<std::int16_t> shortSound(2, 1);
    const std::vector<std::int16_t> latecomer(4, 100);
    EffectMixer mixer;
    ASSERT_TRUE(mixer.start(shortSound));
    // Starts at 1 because the short sound already holds one voice; together they fill the mixer.
    for (int voice = 1; voice < EffectMixer::kVoices; ++voice) {
        ASSERT_TRUE(mixer.start(longSound));
    }
    EXPECT_EQ(mixer.playing(), EffectMixer::kVoices);
    EXPECT_FALSE(mixer.start(latecomer));
    // The sounds already playing are not cut short by the refusal.
    EXPECT_EQ(mixed(mixer, 2), std::vector<std::int16_t>(2, EffectMixer::kVoices));
    // Just the short sound has ended. A refused sound is not queued, otherwise the latecomer would
    // have taken the free voice here.
    EXPECT_EQ(mixer.playing(), EffectMixer::kVoices - 1);
    EXPECT_TRUE(mixer.start(latecomer));
    // The latecomer begins at its first sample, 100, on top of the kVoices - 1 long sounds that
    // each add 1.
    EXPECT_EQ(mixed(mixer, 1), std::vector<std::int16_t>(1, 100 + EffectMixer::kVoices - 1));
}

TEST(EffectMixer, NothingToPlayTakesNoVoice) {
    EffectMixer mixer;
    // An empty sound is turned down, so a false result from start does not always mean the voices
    // are full.
    EXPECT_FALSE(mixer.start({}));
    EXPECT_EQ(mixer.playing(), 0);
}

TEST(EffectMixer, HaltingSilencesEveryVoiceAtOnce) {
    const std::vector<std::int16_t> samples(100, 1000);
    EffectMixer mixer;
    for (int voice = 0; voice < 3; ++voice) {
        ASSERT_TRUE(mixer.start(samples));
    }
    // The output is ignored; this call puts the voices 10 samples into their 100, so halting has
    // to drop sounds that are partly played.
    mixed(mixer, 10);
    mixer.halt();
    EXPECT_EQ(mixer.playing(), 0);
    EXPECT_EQ(mixed(mixer, 10), std::vector<std::int16_t>(10, 0));
    // Every voice is free again.
    for (int voice = 0; voice < EffectMixer::kVoices; ++voice) {
        EXPECT_TRUE(mixer.start(samples));
    }
}

// An effect mixed buffer by buffer, as the device asks for it, is its own samples scaled
// by the volume, then silence.
TEST(EffectMixer, AnEffectComesOutAsItsSamplesScaledByTheVolume) {
    constexpr std::size_t kBuffer = 512;
    const std::vector<std::int16_t> dice = SoundEffects::render("dice");
    // The effect must span more than three buffers, so that carrying the position from one mix
    // call to the next is really tested.
    ASSERT_GT(dice.size(), kBuffer * 3);
    EffectMixer mixer;
    mixer.setVolume(0.6f);
    ASSERT_TRUE(mixer.start(dice));
    std::vector<std::int16_t> heard;
    // Runs at least one buffer's length past the end of the effect, so the silence after it is
    // checked too.
    while (heard.size() < dice.size() + kBuffer) {
        const std::vector<std::int16_t> buffer = mixed(mixer, kBuffer);
        heard.insert(heard.end(), buffer.begin(), buffer.end());
    }
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // A single voice at a volume below 1 cannot exceed the 16-bit range, so rounding is the
        // only change expected.
        const int expected = i < dice.size() ? std::lround(dice[i] * 0.6f) : 0;
        ASSERT_EQ(heard[i], expected) << "sample " << i;
    }
}

}  // namespace
