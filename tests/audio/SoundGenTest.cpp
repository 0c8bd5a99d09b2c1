/*
 * Renders the game's sounds from the sound bank and checks what can be measured instead of heard:
 * format, length, loudness, quiet ends, a smooth loop and relative brightness. Render is the
 * shared path, taking the bank's WAV bytes through the engine's own parser to float samples, which
 * Rms and Brightness then measure. The parameterised tests go sound by sound with length limits
 * from a table; the plain ones look at the bank as a whole or compare sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/WavData.h"
#include "tools/soundgen/SoundBank.h"

namespace {

using rimblade::soundgen::SoundBank;

struct Rendered {
    eng::WavData wav;
    std::vector<float> samples;
};

Rendered Render(const std::string& name) {
    // The bytes stay alive until the samples are decoded, since DecodeSamples needs the same bytes
    // that Parse described.
    const std::vector<std::uint8_t> bytes = SoundBank::RenderWav(name);
    Rendered r{eng::WavData::Parse(bytes, name), {}};
    r.samples = r.wav.DecodeSamples(bytes);
    return r;
}

// The range must lie inside `s` and `count` must be above zero: nothing is checked here, and a
// count of zero would give 0/0.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

// Zero crossings a second, halved: a rough pitch or brightness of a sound.
double Brightness(const std::vector<float>& s, int sampleRate) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // Zero counts as positive, so a stretch of pure silence adds no crossings.
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    }
    // A full cycle crosses zero twice. One second of a 440 Hz tone has about 880 crossings, and
    // 880 * 0.5 * 44100 / 44100 gives 440.
    return crossings * 0.5 * sampleRate / static_cast<double>(s.size());
}

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// GoogleTest finds this by argument-dependent lookup and prints the sound's name in place of the
// raw bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

class GeneratedSound : public testing::TestWithParam<Expected> {};

TEST_P(GeneratedSound, IsAShortCleanMonoWavFile) {
    const Expected& e = GetParam();
    const Rendered r = Render(e.name);
    EXPECT_EQ(r.wav.format.channels, 1);
    EXPECT_EQ(r.wav.format.sampleRate, 44100);
    EXPECT_EQ(r.wav.format.bitsPerSample, 16);
    EXPECT_GE(r.wav.LengthSeconds(), e.minSeconds);
    EXPECT_LE(r.wav.LengthSeconds(), e.maxSeconds);

    float peak = 0.0f;
    for (const float s : r.samples) {
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_LT(peak, 0.95f) << "clips or nearly so";
    EXPECT_GT(peak, 0.3f) << "too quiet to hear over the music";
    // The peak alone would accept one loud click in near silence; the average over the whole sound
    // does not.
    EXPECT_GT(Rms(r.samples, 0, r.samples.size()), 0.03);
}

TEST_P(GeneratedSound, IsTheSameOnEveryRun) {
    // Whole files are compared byte by byte, so any noise in a recipe has to come from a
    // repeatable source.
    EXPECT_EQ(SoundBank::RenderWav(GetParam().name), SoundBank::RenderWav(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Bank, GeneratedSound,
    testing::Values(Expected{"background", 8.0, 16.0}, Expected{"button", 0.03, 0.2},
                    Expected{"throwKnife", 0.15, 0.5}, Expected{"hitTarget", 0.1, 0.5},
                    Expected{"hitCoin", 0.2, 0.8}, Expected{"finishState", 0.5, 1.5},
                    Expected{"bossExplode", 0.8, 2.5}, Expected{"gameOver", 0.8, 2.5},
                    Expected{"rewarded", 0.5, 1.5}, Expected{"unlock", 0.4, 1.2},
                    Expected{"tick", 0.02, 0.15}, Expected{"knifeHitKnife", 0.3, 1.0}),
    [](const auto& param) { return std::string(param.param.name); });

// The comparison includes the order of the recipes. A new sound needs a place in this list and, to
// have its length checked, in the table above.
TEST(SoundBank, HoldsExactlyTheGamesSounds) {
    std::vector<std::string> names;
    for (const auto& recipe : SoundBank::Recipes()) {
        names.emplace_back(recipe.name);
    }
    const std::vector<std::string> expected = {
        "background",  "button",   "throwKnife", "hitTarget", "hitCoin", "finishState",
        "bossExplode", "gameOver", "rewarded",   "unlock",    "tick",    "knifeHitKnife"};
    EXPECT_EQ(names, expected);
    EXPECT_THROW(SoundBank::Find("applause"), std::invalid_argument);
}

TEST(SoundBank, EffectsStartAndEndInSilence) {
    for (const auto& recipe : SoundBank::Recipes()) {
        // The music is left out because it loops and must not fade at its ends;
        // MusicLoopsWithoutASeam covers it.
        if (recipe.name == "background") {
            continue;
        }
        const Rendered r = Render(std::string(recipe.name));
        EXPECT_LT(std::abs(r.samples.front()), 0.01f) << recipe.name;
        EXPECT_LT(std::abs(r.samples.back()), 0.01f) << recipe.name;
    }
}

TEST(SoundBank, MusicLoopsWithoutASeam) {
    const Rendered r = Render("background");
    const auto& s = r.samples;
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // Across the loop point the wave moves no more than anywhere inside it...
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // ...and the music does not fade out and in there.
    const std::size_t tenth = 4410;
    // 4410 samples are a tenth of a second at 44100 Hz.
    EXPECT_GT(Rms(s, 0, tenth), 0.02);
    EXPECT_GT(Rms(s, s.size() - tenth, tenth), 0.02);
}

TEST(SoundBank, ThudIsLowClangIsMiddleAndClinkIsBright) {
    const double thud = Brightness(Render("hitTarget").samples, 44100);
    const double clang = Brightness(Render("knifeHitKnife").samples, 44100);
    const double clink = Brightness(Render("hitCoin").samples, 44100);
    // The limits at both ends stop three nearly equal sounds from passing on their order alone.
    EXPECT_LT(thud, 400.0);
    EXPECT_LT(thud, clang);
    EXPECT_LT(clang, clink);
    EXPECT_GT(clink, 1500.0);
}

}  // namespace
