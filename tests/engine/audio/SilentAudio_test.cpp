/*
 * Checks the record of played effects that the silent audio keeps: its length stays bounded, its
 * order is oldest first, and the enabled switch decides what enters it.
 */
#include "engine/audio/SilentAudio.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SilentAudio, KeepsOnlyTheLatestEffectsOfALongSession) {
    SilentAudio audio;
    const std::size_t asked = SilentAudio::kKeptEffects * 3 + 7;
    for (std::size_t i = 0; i < asked; ++i) {
        audio.play("effect " + std::to_string(i));
    }
    ASSERT_LE(audio.played().size(), SilentAudio::kKeptEffects);
    ASSERT_GE(audio.played().size(), SilentAudio::kKeptEffects / 2);
    // The kept names must be the last ones asked for. With 37 asked and 8 kept, the oldest is
    // number 29.
    const std::size_t first = asked - audio.played().size();
    for (std::size_t i = 0; i < audio.played().size(); ++i) {
        EXPECT_EQ(audio.played()[i], "effect " + std::to_string(first + i)) << "oldest first";
    }
}

TEST(SilentAudio, RemembersNothingWhileSwitchedOff) {
    SilentAudio audio;
    audio.play("dice");
    audio.setEnabled(false);
    audio.play("step");
    audio.setEnabled(true);
    audio.play("reward");
    // An effect played while off is dropped, not held back, and switching off leaves earlier
    // entries in place.
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"dice", "reward"}));
}

}  // namespace
