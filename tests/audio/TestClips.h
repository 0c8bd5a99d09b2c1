/*
 * Makes sine tones as WAV files in memory and loads them into any audio backend, so tests need no
 * sound files on disk.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/audio/WavData.h"

namespace audio_test {

// A 440 Hz tone of `seconds` as a 16-bit mono WAV file.
inline std::vector<std::uint8_t> ToneWav(double seconds, int sampleRate = 44100) {
    // Rounded, because a product landing just under 13230 would lose a frame if cut.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The peak of 8000 is about a quarter of the 16-bit range.
        samples[i] =
            static_cast<std::int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * t));
    }
    return eng::WavData::EncodePcm16(samples, sampleRate, 1);
}

inline std::shared_ptr<eng::AudioClip> LoadTone(eng::IAudioBackend& backend,
                                                const std::string& name, double seconds) {
    return backend.LoadClip(name, ToneWav(seconds));
}

}  // namespace audio_test
