#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

enum class WavEncoding { Pcm, Float };

struct WavFormat {
    WavEncoding encoding = WavEncoding::Pcm;
    int channels = 1;
    int sampleRate = 44100;
    int bitsPerSample = 16;

    int BytesPerFrame() const { return channels * (bitsPerSample / 8); }
};

// What a RIFF/WAVE file holds: its format and where its sample data sits in the file's bytes.
// Parsing never trusts a size field: every chunk is checked against the bytes that are there.
struct WavData {
    WavFormat format;
    std::size_t frameCount = 0;
    std::size_t dataOffset = 0;  // first byte of the samples in the parsed bytes
    std::size_t dataSize = 0;    // bytes of samples, a whole number of frames

    double LengthSeconds() const;

    // Throws AudioError "SOURCE: what is wrong" for anything that is not a playable WAV file.
    static WavData Parse(std::span<const std::uint8_t> bytes, std::string_view sourceName);
    // The same from the first bytes of a file of `totalSize` bytes: nothing when the chunks
    // before the samples do not all lie in `head` (then only the whole file tells).
    static std::optional<WavData> ParseHead(std::span<const std::uint8_t> head,
                                            std::size_t totalSize, std::string_view sourceName);
    // The format and length of a WAV file, read from as little of it as they take. Throws
    // AudioError "PATH: what is wrong", as Parse of its whole bytes would, or when it cannot be
    // opened or read.
    static WavData ParseFile(const std::filesystem::path& path);
    // The whole bytes of a file; throws AudioError "PATH: ..." when it cannot be opened or read.
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

    // Samples of the parsed bytes as floats in [-1, 1], interleaved by channel.
    std::vector<float> DecodeSamples(std::span<const std::uint8_t> bytes) const;

    // A 16-bit PCM WAV file of interleaved samples.
    static std::vector<std::uint8_t> EncodePcm16(std::span<const std::int16_t> samples,
                                                 int sampleRate, int channels);
};

}  // namespace eng
