/*
 * Turns the bytes of a WAV file into a format plus the place and size of its samples, decodes
 * those samples to floats, and writes 16-bit PCM files. ParseHead walks the chunks; Parse hands it
 * a whole file, while ParseFile first tries the opening bytes and reads everything only when these
 * do not reach the samples. The parsed result holds offsets and no sample bytes, so DecodeSamples
 * must be given the same file bytes again. Input that cannot be read or played ends in an
 * AudioError that starts with the source's name.
 */
#include "engine/audio/WavData.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/audio/AudioError.h"

namespace eng {
namespace {

constexpr std::uint16_t kTagPcm = 0x0001;
constexpr std::uint16_t kTagFloat = 0x0003;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
constexpr std::size_t kChunkHeader = 8;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

// Low byte first whatever the host's byte order: 0x44, 0xAC reads as 0xAC44 = 44100. The caller
// makes sure the bytes are there, here and in the next two helpers.
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool HasId(std::span<const std::uint8_t> b, std::size_t at, const char* id) {
    return std::memcmp(b.data() + at, id, 4) == 0;
}

// The id may come from a damaged file, so bytes outside printable ASCII become '?' before they
// reach an error message.
std::string ChunkName(std::span<const std::uint8_t> b, std::size_t at) {
    std::string name;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = static_cast<char>(b[at + i]);
        name += (c >= 32 && c < 127) ? c : '?';
    }
    return name;
}

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw AudioError(std::string(source) + ": " + what);
}

// `at` is the first byte of the chunk's body, and the caller has checked that all `size` bytes lie
// in `b`.
WavFormat ParseFormat(std::span<const std::uint8_t> b, std::size_t at, std::uint32_t size,
                      std::string_view source) {
    if (size < 16) {
        Fail(source, "fmt chunk is " + std::to_string(size) + " bytes, expected at least 16");
    }
    std::uint16_t tag = ReadU16(b, at);
    if (tag == kTagExtensible) {
        // The sub-format GUID takes 16 bytes from offset 24, so the chunk must reach 24 + 16 = 40.
        if (size < 40) {
            Fail(source, "extensible fmt chunk is too short (" + std::to_string(size) + " bytes)");
        }
        tag = ReadU16(b, at + 24);  // the sub-format GUID starts with the plain format tag
    }
    WavFormat format;
    format.channels = ReadU16(b, at + 2);
    format.bitsPerSample = ReadU16(b, at + 14);
    const std::uint32_t rate = ReadU32(b, at + 4);
    const std::uint16_t blockAlign = ReadU16(b, at + 12);
    if (tag == kTagPcm) {
        format.encoding = WavEncoding::Pcm;
        const int bits = format.bitsPerSample;
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            Fail(source, "unsupported PCM sample size of " + std::to_string(bits) + " bits");
        }
    } else if (tag == kTagFloat) {
        format.encoding = WavEncoding::Float;
        if (format.bitsPerSample != 32) {
            Fail(source, "unsupported float sample size of " +
                             std::to_string(format.bitsPerSample) + " bits");
        }
    } else {
        Fail(source, "unsupported encoding (format tag " + std::to_string(tag) +
                         "); only PCM and float WAV files play");
    }
    if (format.channels < 1 || format.channels > kMaxChannels) {
        Fail(source, "unsupported channel count " + std::to_string(format.channels));
    }
    if (rate == 0 || rate > kMaxSampleRate) {
        Fail(source, "unsupported sample rate " + std::to_string(rate));
    }
    format.sampleRate = static_cast<int>(rate);
    // Frame counts and sample offsets are later worked out from BytesPerFrame, so a file that
    // declares another frame size is refused; 16-bit stereo must say 4.
    if (blockAlign != format.BytesPerFrame()) {
        Fail(source, "block align " + std::to_string(blockAlign) + " does not match " +
                         std::to_string(format.channels) + " channels of " +
                         std::to_string(format.bitsPerSample) + " bits");
    }
    return format;
}

// PCM comes out from -1 up to about 1; float samples pass through as stored, without clamping.
float DecodeOne(const std::uint8_t* p, const WavFormat& format) {
    if (format.encoding == WavEncoding::Float) {
        const std::uint32_t raw =
            static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        return std::bit_cast<float>(raw);
    }
    switch (format.bitsPerSample) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            // The cast to a signed 16-bit value restores the sign: 0x8000 becomes -32768 and so
            // -1.
            return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that their sign bit becomes bit 31;
            // hence the division by 2^31. Bytes 00 00 80 give 0x80000000, which is -1.
            const auto u = static_cast<std::uint32_t>(p[0] << 8 | p[1] << 16 | p[2] << 24);
            return static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
        }
        default: {
            const auto u =
                static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u)) /
                                      2147483648.0);
        }
    }
}

// Keeps the low 16 bits and drops the rest, which PutU32 uses to write its low half first.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutId(std::vector<std::uint8_t>& out, const char* id) {
    // Byte by byte: GCC 12 at -O3 reports a false stringop-overflow for a ranged insert here.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(id[i]));
    }
}

}  // namespace

double WavData::LengthSeconds() const {
    return static_cast<double>(frameCount) / static_cast<double>(format.sampleRate);
}

// The result can be dereferenced unchecked: ParseHead comes back empty only when the head is not
// the whole file, and with all bytes given it returns a result or throws.
WavData WavData::Parse(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
    // The whole file is its own head: every chunk before the samples lies in it.
    return *ParseHead(bytes, bytes.size(), sourceName);
}

// Has three outcomes: a result, an empty one when the head ends too early to tell, and an
// exception when the file is bad whatever follows. The head must start at the file's first byte,
// and `totalSize` is the size of the full file.
std::optional<WavData> WavData::ParseHead(std::span<const std::uint8_t> head, std::size_t totalSize,
                                          std::string_view sourceName) {
    // Tested before the head's own size, so a tiny file is an error and not a request for more
    // bytes.
    if (totalSize < 12) {
        Fail(sourceName, "too short to be a WAV file (" + std::to_string(totalSize) + " bytes)");
    }
    if (head.size() < 12 || head.size() > totalSize) {
        return std::nullopt;
    }
    // The RIFF size at offset 4 is not consulted; chunk limits come from `totalSize`.
    if (!HasId(head, 0, "RIFF") || !HasId(head, 8, "WAVE")) {
        Fail(sourceName, "not a WAV file (no RIFF/WAVE header)");
    }
    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + kChunkHeader <= totalSize) {
        if (at + kChunkHeader > head.size()) {
            return std::nullopt;
        }
        const std::uint32_t size = ReadU32(head, at + 4);
        const std::size_t body = at + kChunkHeader;
        // Cannot wrap, because the loop condition guarantees that the body starts no later than
        // the file's end.
        const std::size_t remaining = totalSize - body;
        const bool isData = HasId(head, at, "data");
        // Comparing with what is left avoids adding an untrusted size to an offset: in a 100-byte
        // file with a body at 44, a size of 57 exceeds the remaining 56.
        if (size > remaining) {
            Fail(sourceName, "chunk '" + ChunkName(head, at) + "' claims " + std::to_string(size) +
                                 " bytes but only " + std::to_string(remaining) +
                                 " are left (truncated file?)");
        }
        if (HasId(head, at, "fmt ")) {
            // The format chunk must lie wholly in the head, while for the data chunk its header is
            // enough; that is why a short head can describe a long sound.
            if (size > head.size() - body) {
                return std::nullopt;
            }
            wav.format = ParseFormat(head, body, size, sourceName);
            haveFormat = true;
        } else if (isData) {
            if (!haveFormat) {
                Fail(sourceName, "data chunk comes before the fmt chunk");
            }
            const auto frameBytes = static_cast<std::size_t>(wav.format.BytesPerFrame());
            // A torn last frame is left out rather than played as noise.
            wav.frameCount = size / frameBytes;
            wav.dataOffset = body;
            // Trimmed to whole frames: 10 bytes of 4-byte frames give 2 frames and a size of 8.
            wav.dataSize = wav.frameCount * frameBytes;
            if (wav.frameCount == 0) {
                Fail(sourceName, "holds no samples");
            }
            // The first data chunk ends the walk; chunks after it are not looked at.
            return wav;
        }
        // A chunk of 5 bytes at offset 12 has its body at 20 and the next chunk at 26. The new
        // offset may lie past the head, which the next round answers with an empty result.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    Fail(sourceName, haveFormat ? "no data chunk" : "no fmt chunk");
}

namespace {

// An open WAV file and its size; throws AudioError "PATH: ..." when it cannot be opened.
struct WavFile {
    explicit WavFile(const std::filesystem::path& path) : in(path, std::ios::binary) {
        if (!in) {
            throw AudioError(path.string() + ": cannot open (" + std::strerror(errno) + ")");
        }
        in.seekg(0, std::ios::end);
        // A failed tellg gives -1, which Size() reports as 0 and Read turns into an exception.
        size = in.tellg();
        in.seekg(0, std::ios::beg);
    }
    // The first `count` bytes (no more than the file holds); throws when they cannot be read.
    std::vector<std::uint8_t> Read(std::size_t count, const std::filesystem::path& path) {
        std::vector<std::uint8_t> bytes(count);
        // An empty file yields an empty vector here, so the complaint comes from the parser as
        // "too short".
        if (count > 0) {
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        }
        if (size < 0 || !in || static_cast<std::size_t>(in.gcount()) != count) {
            throw AudioError(path.string() + ": read failed");
        }
        return bytes;
    }
    std::size_t Size() const { return size > 0 ? static_cast<std::size_t>(size) : 0; }

    std::ifstream in;
    std::streamoff size = 0;
};

// Enough for the chunks ahead of the samples of any ordinary WAV file.
constexpr std::size_t kHeadBytes = 4096;

}  // namespace

// Returns the raw bytes without looking at their format; that is left to Parse.
std::vector<std::uint8_t> WavData::ReadFile(const std::filesystem::path& path) {
    WavFile file(path);
    return file.Read(file.Size(), path);
}

WavData WavData::ParseFile(const std::filesystem::path& path) {
    WavFile file(path);
    // A file smaller than the head size is read whole, and then ParseHead settles it at once.
    const std::vector<std::uint8_t> head = file.Read(std::min(file.Size(), kHeadBytes), path);
    if (auto wav = ParseHead(head, file.Size(), path.string())) {
        return *wav;
    }
    // The head read moved the position forward, so the second read must start again from the first
    // byte.
    file.in.clear();
    file.in.seekg(0, std::ios::beg);
    return Parse(file.Read(file.Size(), path), path.string());
}

// `bytes` must be the whole file this object was parsed from, since dataOffset counts from its
// start. Samples of all channels stay interleaved, so the result holds frames times channels
// values.
std::vector<float> WavData::DecodeSamples(std::span<const std::uint8_t> bytes) const {
    const std::size_t width = static_cast<std::size_t>(format.bitsPerSample / 8);
    const std::size_t count = dataSize / width;
    std::vector<float> samples(count);
    const std::uint8_t* p = bytes.subspan(dataOffset, dataSize).data();
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = DecodeOne(p + i * width, format);
    }
    return samples;
}

// Writes a 44-byte header followed by the samples, which are expected interleaved by channel.
std::vector<std::uint8_t> WavData::EncodePcm16(std::span<const std::int16_t> samples,
                                               int sampleRate, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutId(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes, so it is 44 - 8 = 36 plus the data: 100 samples
    // take 200 bytes and give 236.
    PutU32(out, 36 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kTagPcm);
    PutU16(out, static_cast<std::uint32_t>(channels));
    PutU32(out, rate);
    // Bytes per second: 44100 Hz in stereo is 44100 * 4 = 176400.
    PutU32(out, rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutId(out, "data");
    PutU32(out, dataBytes);
    for (const std::int16_t s : samples) {
        // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as
        // FE FF.
        PutU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace eng
