/*
 * Renders the named sound effects to 16-bit samples and checks them as sound: length, loudness,
 * quiet ends, and distinct yet repeatable output. Most tests walk the list of names, so an effect
 * added there is checked without new code, apart from the pinned count of seven.
 */
#include "engine/audio/SoundEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

int peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t s : samples) {
        // Widened to int first, because the magnitude of -32768 is 32768, one more than a 16-bit
        // sample can hold.
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

TEST(SoundEffects, EveryEffectIsShortAudibleAndLeavesHeadroom) {
    for (std::string_view name : SoundEffects::names()) {
        SCOPED_TRACE(std::string(name));
        const auto samples = SoundEffects::render(name);
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(samples.size(), static_cast<std::size_t>(SoundEffects::kSampleRate * 0.8));
        // Loud enough to hear at 80 % volume, quiet enough that three at once do not clip.
        EXPECT_GT(peak(samples), 32767 / 10);
        EXPECT_LT(peak(samples), 32767 * 6 / 10);
    }
}

TEST(SoundEffects, EffectsStartAndEndAtRestSoNoneClicks) {
    for (std::string_view name : SoundEffects::names()) {
        SCOPED_TRACE(std::string(name));
        const auto samples = SoundEffects::render(name);
        // front() and back() need samples to read, and two at least make them different ones.
        ASSERT_GE(samples.size(), 2u);
        EXPECT_LT(std::abs(static_cast<int>(samples.front())), 200);
        EXPECT_LT(std::abs(static_cast<int>(samples.back())), 200);
    }
}

TEST(SoundEffects, EachNameSoundsDifferentAndAlwaysTheSame) {
    // Equal sample vectors collapse into one entry, so two names that sound alike leave the set
    // smaller than the list.
    std::set<std::vector<std::int16_t>> distinct;
    for (std::string_view name : SoundEffects::names()) {
        const auto samples = SoundEffects::render(name);
        EXPECT_EQ(samples, SoundEffects::render(name)) << name;
        distinct.insert(samples);
    }
    EXPECT_EQ(distinct.size(), SoundEffects::names().size());
    EXPECT_EQ(SoundEffects::names().size(), 7u);
}

TEST(SoundEffects, AnUnknownNameIsNoSound) {
    EXPECT_TRUE(SoundEffects::render("trumpet").empty());
    EXPECT_TRUE(SoundEffects::render("").empty());
}

}  // namespace
