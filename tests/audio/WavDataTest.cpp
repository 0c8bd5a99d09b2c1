/*
 * Builds sound and faulty WAV files in memory and checks what the engine's reader makes of them,
 * both from bytes and from a file on disk. The Put helpers write little-endian fields, and
 * WavBuilder strings them into a file that is valid by default, so a case changes a field or two
 * and leaves the rest right. The faulty files go through WavData::Parse and through
 * RecordingAudioBackend::LoadClipFile, which must give the same message. The WavFile tests compare
 * those two ways of reading on good files too.
 */
#include "engine/audio/WavData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioError.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "tests/audio/TestClips.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF files are laid out: 0x1234 becomes 34 12. Bits above the lower sixteen
// are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The low half goes first, so 0x11223344 becomes 44 33 22 11.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The size written is `claimedSize`, not the size of `body`, so a chunk can lie about its length.
// `id` must have at least four characters.
void PutChunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t claimedSize) {
    b.insert(b.end(), id, id + 4);
    Put32(b, claimedSize);
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets, and the pad byte is not part of the stated size: a body
    // of 5 bytes says 5 and takes up 6.
    if (body.size() % 2 == 1) {
        b.push_back(0);
    }
}

// A WAV file put together field by field, so that each field can be made wrong on its own.
struct WavBuilder {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Added to the correct block align; anything but 0 makes the field disagree with the channels
    // and bits.
    int blockAlignDelta = 0;
    // Sixteen bytes are 8 frames of 16-bit mono, which last 1 ms at 8000 Hz.
    Bytes data = Bytes(16, 0);
    // Added to the true size of the samples in the data chunk's header, while the bytes written
    // stay as they are.
    std::int64_t dataSizeDelta = 0;
    bool formatFirst = true;
    bool withFormat = true;
    bool withData = true;
    Bytes extraChunk;  // a chunk the reader does not know, before the samples

    // Both chunks are made in advance and then placed by the flags, so leaving one out or swapping
    // their order does not alter their content. The unknown chunk goes ahead of both.
    Bytes Build() const {
        Bytes fmt;
        Put16(fmt, tag);
        Put16(fmt, channels);
        Put32(fmt, rate);
        // Mono at 16 bits gives 1 * 16 / 8 = 2 bytes a frame. The division drops remainders, so 12
        // bits give 1.
        const auto align = static_cast<std::uint16_t>(channels * bits / 8 + blockAlignDelta);
        // The byte rate follows the block align, delta included: 8000 * 2 = 16000 by default.
        Put32(fmt, rate * align);
        Put16(fmt, align);
        Put16(fmt, bits);
        Bytes body = {'W', 'A', 'V', 'E'};
        Bytes fmtChunk, dataChunk;
        PutChunk(fmtChunk, "fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
        PutChunk(
            dataChunk, "data", data,
            static_cast<std::uint32_t>(static_cast<std::int64_t>(data.size()) + dataSizeDelta));
        if (!extraChunk.empty()) {
            PutChunk(body, "LIST", extraChunk, static_cast<std::uint32_t>(extraChunk.size()));
        }
        if (formatFirst && withFormat) {
            body.insert(body.end(), fmtChunk.begin(), fmtChunk.end());
        }
        if (withData) {
            body.insert(body.end(), dataChunk.begin(), dataChunk.end());
        }
        if (!formatFirst && withFormat) {
            body.insert(body.end(), fmtChunk.begin(), fmtChunk.end());
        }
        Bytes file = {'R', 'I', 'F', 'F'};
        // The RIFF size counts from the WAVE mark on and leaves out the eight bytes of the RIFF
        // mark and the size itself.
        Put32(file, static_cast<std::uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
};

TEST(WavData, EncodedFileReadsBackWithItsLengthAndSamples) {
    // Six values in two channels make three frames. Both ends of the 16-bit range are among them.
    const std::vector<std::int16_t> samples = {0, 16384, -16384, 32767, -32768, 1};
    const Bytes file = eng::WavData::EncodePcm16(samples, 22050, 2);
    const eng::WavData wav = eng::WavData::Parse(file, "pair.wav");
    EXPECT_EQ(wav.format.encoding, eng::WavEncoding::Pcm);
    EXPECT_EQ(wav.format.channels, 2);
    EXPECT_EQ(wav.format.sampleRate, 22050);
    EXPECT_EQ(wav.format.bitsPerSample, 16);
    EXPECT_EQ(wav.frameCount, 3u);
    EXPECT_DOUBLE_EQ(wav.LengthSeconds(), 3.0 / 22050.0);
    const std::vector<float> decoded = wav.DecodeSamples(file);
    ASSERT_EQ(decoded.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Dividing by 32768 takes -32768 to exactly -1, while 32767 stays just below 1.
        EXPECT_FLOAT_EQ(decoded[i], static_cast<float>(samples[i]) / 32768.0f) << i;
    }
}

TEST(WavData, SkipsUnknownChunksOfOddSize) {
    WavBuilder builder;
    builder.extraChunk = Bytes{'I', 'N', 'F', 'O', 'x'};  // 5 bytes and a pad byte
    const eng::WavData wav = eng::WavData::Parse(builder.Build(), "tagged.wav");
    // A reader that missed the pad byte would look for the next chunk one byte early. The 16 bytes
    // of samples give 8 frames, and 8 / 8000 is 0.001 s.
    EXPECT_EQ(wav.frameCount, 8u);
    EXPECT_DOUBLE_EQ(wav.LengthSeconds(), 0.001);
}

// One mono sample as it lies in the file, low byte first, with the float it should decode to. Tag
// 1 means integer samples and tag 3 float ones.
struct DecodeCase {
    const char* label;
    std::uint16_t tag;
    std::uint16_t bits;
    Bytes sample;
    float expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.label;
}

class WavDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecode, ReadsEveryPlayableSampleFormat) {
    const DecodeCase& c = GetParam();
    WavBuilder builder;
    builder.tag = c.tag;
    builder.bits = c.bits;
    builder.data = c.sample;
    const Bytes file = builder.Build();
    const eng::WavData wav = eng::WavData::Parse(file, "one.wav");
    ASSERT_EQ(wav.frameCount, 1u);
    EXPECT_FLOAT_EQ(wav.DecodeSamples(file).at(0), c.expected);
}

// The expected values by hand: u8 is centred on 128, so (192 - 128) / 128 = 0.5; s16 0xC000 is
// -16384, and over 32768 that is -0.5; s24 0x400000 is half of 0x800000; s32 0xC0000000 is -2^30
// over 2^31; 0x3F000000 is the float 0.5. The u8 and s24 samples have odd sizes, so their data
// chunks also carry a pad byte.
INSTANTIATE_TEST_SUITE_P(Formats, WavDecode,
                         testing::Values(DecodeCase{"u8", 1, 8, {0xC0}, 0.5f},
                                         DecodeCase{"s16", 1, 16, {0x00, 0xC0}, -0.5f},
                                         DecodeCase{"s24", 1, 24, {0x00, 0x00, 0x40}, 0.5f},
                                         DecodeCase{"s32", 1, 32, {0x00, 0x00, 0x00, 0xC0}, -0.5f},
                                         DecodeCase{"f32", 3, 32, {0x00, 0x00, 0x00, 0x3F}, 0.5f}),
                         [](const auto& param) { return std::string(param.param.label); });

// `message` is a part of the expected error text, not the whole of it.
struct BadCase {
    const char* label;
    Bytes file;
    const char* message;
};

// The parameter is a plain function pointer, so a lambda passed here cannot capture anything.
WavBuilder With(void (*change)(WavBuilder&)) {
    WavBuilder builder;
    change(builder);
    return builder;
}

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.label;
}

class BadWav : public testing::TestWithParam<BadCase> {
protected:
    testsupport::TempFolder folder_{"rimblade-wav"};
};

TEST_P(BadWav, IsRefusedWithAClearReason) {
    const BadCase& c = GetParam();
    try {
        eng::WavData::Parse(c.file, "clip.wav");
        FAIL() << "parsed a bad file";
    } catch (const eng::AudioError& error) {
        const std::string message = error.what();
        // The name given to Parse has to open the message, which the search from position 0
        // checks.
        EXPECT_EQ(message.rfind("clip.wav: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The recording backend reads only the head of a file; what it says of a bad one must be what
// the whole bytes say, named by the file's path.
TEST_P(BadWav, IsRefusedForTheSameReasonWhenReadFromAFile) {
    const BadCase& c = GetParam();
    const std::filesystem::path path = folder_ / "clip.wav";
    // The stream is a temporary, so it is closed and its bytes written out at the end of this
    // statement, before the file is read back.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.file.data()),
               static_cast<std::streamsize>(c.file.size()));
    // Stays empty if Parse accepts the bytes, and the comparison below then fails.
    std::string fromBytes;
    try {
        eng::WavData::Parse(c.file, path.string());
    } catch (const eng::AudioError& error) {
        fromBytes = error.what();
    }
    eng::RecordingAudioBackend backend;
    try {
        backend.LoadClipFile(path);
        FAIL() << "loaded a bad file";
    } catch (const eng::AudioError& error) {
        EXPECT_EQ(std::string(error.what()), fromBytes);
    }
}

// A missing fmt chunk and one placed after the samples share a message, because in both the reader
// meets the data chunk first. The truncated case claims 1016 bytes of samples and holds 16.
INSTANTIATE_TEST_SUITE_P(
    Files, BadWav,
    testing::Values(
        BadCase{"empty", {}, "too short"},
        BadCase{"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
                "not a WAV file"},
        BadCase{"compressed", With([](WavBuilder& b) { b.tag = 2; }).Build(),
                "unsupported encoding"},
        BadCase{"bits12", With([](WavBuilder& b) { b.bits = 12; }).Build(), "sample size"},
        BadCase{"floatBits16", With([](WavBuilder& b) { b.tag = 3; }).Build(), "float"},
        BadCase{"noChannels", With([](WavBuilder& b) { b.channels = 0; }).Build(), "channel count"},
        BadCase{"rateZero", With([](WavBuilder& b) { b.rate = 0; }).Build(), "sample rate"},
        BadCase{"blockAlign", With([](WavBuilder& b) { b.blockAlignDelta = 1; }).Build(),
                "block align"},
        BadCase{"truncated", With([](WavBuilder& b) { b.dataSizeDelta = 1000; }).Build(),
                "truncated"},
        BadCase{"noData", With([](WavBuilder& b) { b.withData = false; }).Build(), "no data chunk"},
        BadCase{"noFormat", With([](WavBuilder& b) { b.withFormat = false; }).Build(),
                "before the fmt chunk"},
        BadCase{"dataFirst", With([](WavBuilder& b) { b.formatFirst = false; }).Build(),
                "before the fmt chunk"},
        BadCase{"silentEmpty", With([](WavBuilder& b) { b.data.clear(); }).Build(), "no samples"},
        // Chunks ahead of the samples that reach past the first few kilobytes of the file.
        BadCase{"truncatedAfterLongList", With([](WavBuilder& b) {
                                              // An odd size, so the LIST chunk takes 8 + 9001 + 1
                                              // = 9010 bytes in the file.
                                              b.extraChunk = Bytes(9001, 1);
                                              b.dataSizeDelta = 1000;
                                          }).Build(),
                "truncated"},
        BadCase{"noFormatAfterLongList", With([](WavBuilder& b) {
                                             b.extraChunk = Bytes(9001, 1);
                                             b.withFormat = false;
                                         }).Build(),
                "before the fmt chunk"},
        BadCase{"listClaimsTooMuch",
                [] {
                    Bytes file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
                    // The chunk claims 70000 bytes and the file ends after 5000 of them.
                    PutChunk(file, "LIST", Bytes(5000, 1), 70000);
                    return file;
                }(),
                "truncated"}),
    [](const auto& param) { return std::string(param.param.label); });

// Loads files through the recording backend, each test in a folder that carries its own name and
// is removed afterwards, failed checks or not.
class WavFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("rimblade_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Returns the path so that a call can be handed straight to LoadClipFile. The stream is closed
    // before the return, so the whole file is there to read.
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path folder_;
    eng::RecordingAudioBackend backend_;
};

TEST_F(WavFile, LoadsWithItsLengthAndTheNameOfItsStem) {
    const auto clip = backend_.LoadClipFile(Write("hitCoin.wav", audio_test::ToneWav(0.25)));
    EXPECT_EQ(clip->Name(), "hitCoin");
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
}

// Read from its head or from its whole bytes, a file gives the clip the same format and length,
// wherever its samples start.
TEST_F(WavFile, ReadsTheLengthOfTheWholeFileWhereverTheSamplesStart) {
    // The sizes move the chunks around in the file. After 12 bytes of RIFF header and 8 of LIST
    // header, 4060 list bytes end at 4080, so the fmt chunk covers bytes 4080 to 4104. A list of
    // 4071 bytes gains a pad byte and puts the fmt chunk at 4092. With 0 the builder writes no
    // LIST chunk at all.
    const struct {
        const char* label;
        std::size_t listBytes;  // an unknown chunk ahead of the format and samples
        std::size_t dataBytes;
    } cases[] = {
        {"plain", 0, 16},
        {"longSamples", 0, 100000},
        {"listInTheHead", 101, 64},
        {"headEndsInFmt", 4060, 64},
        {"listPastTheHead", 9001, 64},
        {"oddSizes", 4071, 30},
    };
    for (const auto& c : cases) {
        WavBuilder builder;
        builder.extraChunk = Bytes(c.listBytes, 3);
        builder.data = Bytes(c.dataBytes, 5);
        const Bytes bytes = builder.Build();
        const auto clip = backend_.LoadClipFile(Write(std::string(c.label) + ".wav", bytes));
        const eng::WavData whole = eng::WavData::Parse(bytes, c.label);
        EXPECT_EQ(clip->Name(), c.label);
        // For longSamples this is 100000 / 2 = 50000 frames, or 6.25 s, so the length has to come
        // from the stated data size even when just the head is read.
        EXPECT_DOUBLE_EQ(clip->LengthSeconds(), whole.LengthSeconds()) << c.label;
        EXPECT_EQ(clip->Format().sampleRate, whole.format.sampleRate) << c.label;
    }
}

TEST_F(WavFile, MissingOrBadFileNamesThePath) {
    const auto missing = folder_ / "nothere.wav";
    // The inner handler checks the text and throws the same exception on, so that EXPECT_THROW can
    // check its type.
    EXPECT_THROW(
        {
            try {
                backend_.LoadClipFile(missing);
            } catch (const eng::AudioError& e) {
                EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
                throw;
            }
        },
        eng::AudioError);
    // Long enough that the missing RIFF header is reported and not the size.
    const auto bad = Write("bad.wav", Bytes(64, 7));
    try {
        backend_.LoadClipFile(bad);
        FAIL() << "loaded a bad file";
    } catch (const eng::AudioError& e) {
        EXPECT_EQ(std::string(e.what()), bad.string() + ": not a WAV file (no RIFF/WAVE header)");
    }
    // Neither failed load above may leave a record of a loaded clip.
    EXPECT_TRUE(backend_.CallsOf(eng::AudioCall::Kind::LoadClip).empty());
}

}  // namespace
