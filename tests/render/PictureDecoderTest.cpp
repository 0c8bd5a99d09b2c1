// The window's picture decoder: a worker decoding the queue ahead while the drawing thread takes
// pictures in its own order, decodes a frame's new ones side by side, and lets some go.

#include "platform/sdl/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 12;

class PictureDecoderTest : public ::testing::Test {
protected:
    PictureDecoderTest() {
        folder = fs::path(::testing::TempDir()) /
                 ("rimblade_decoder_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        for (int i = 0; i < kPictures; ++i) {
            // Picture i is (i + 1) * 8 pixels wide, so each one is told by its size.
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, (i + 1) * 8, 16, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 200, 90, 255));
            IMG_SavePNG(s, File(i).string().c_str());
            SDL_FreeSurface(s);
        }
    }
    ~PictureDecoderTest() override { fs::remove_all(folder); }

    fs::path File(int i) const { return folder / ("p" + std::to_string(i) + ".png"); }
    void QueueAll() {
        for (int i = 0; i < kPictures; ++i) {
            decoder.Queue(static_cast<std::uint64_t>(i), File(i));
        }
    }
    static int WidthOf(const PictureDecoder::Picture& picture) {
        return picture.surface != nullptr ? picture.surface->w : -1;
    }

    fs::path folder;
    PictureDecoder decoder;
};

TEST_F(PictureDecoderTest, EachPictureIsTakenWholeInAnyOrderWhileTheWorkerRuns) {
    QueueAll();
    decoder.Start();
    // Backwards, against the worker's order: some are ready, one may be in its hands, the rest
    // are decoded on this thread.
    for (int i = kPictures - 1; i >= 0; --i) {
        const PictureDecoder::Picture picture = decoder.Take(static_cast<std::uint64_t>(i));
        EXPECT_EQ(WidthOf(picture), (i + 1) * 8) << i << ": " << picture.error;
    }
    EXPECT_EQ(decoder.Take(0).surface, nullptr);  // taken once only
}

TEST_F(PictureDecoderTest, AFramesNewPicturesDecodedSideBySideAreReadyToTake) {
    QueueAll();
    const std::vector<std::uint64_t> frame{3, 7, 1, 10, 99};  // 99 was never queued
    decoder.DecodeNow(frame, 4);
    for (const std::uint64_t key : {3, 7, 1, 10}) {
        EXPECT_EQ(WidthOf(decoder.Take(key)), static_cast<int>(key + 1) * 8) << key;
    }
    EXPECT_EQ(decoder.Take(99).surface, nullptr);
    EXPECT_EQ(WidthOf(decoder.Take(5)), 48);  // the rest still wait in the queue
}

TEST_F(PictureDecoderTest, ForgottenPicturesAreNotHandedOutAndTheWorkerStopsWithTheDecoder) {
    QueueAll();
    decoder.Start();
    for (int i = 0; i < kPictures; i += 2) {
        decoder.Forget(static_cast<std::uint64_t>(i));
    }
    for (int i = 0; i < kPictures; ++i) {
        const PictureDecoder::Picture picture = decoder.Take(static_cast<std::uint64_t>(i));
        EXPECT_EQ(WidthOf(picture), i % 2 == 0 ? -1 : (i + 1) * 8) << i;
    }
    // Queued again and left waiting: the decoder goes with the worker busy or not.
    QueueAll();
}

// Decoding the folder ahead, before anything is placed: every queued name gets its own file's
// picture once, whether a worker had it ready, was on it, or had not reached it (then the frame
// or the taker decodes it), with the frame's pictures, forgotten ones and a file placed twice.
TEST_F(PictureDecoderTest, PicturesDecodedAheadReachTheNamesQueuedLaterEachOnce) {
    std::vector<fs::path> files;
    for (int i = 0; i < kPictures; ++i) {
        files.push_back(File(i));
    }
    decoder.DecodeAhead(files, 3);
    QueueAll();
    decoder.Queue(100, File(4));  // the same file placed a second time
    const std::vector<std::uint64_t> frame{11, 0, 6};
    decoder.DecodeNow(frame, 2);
    decoder.Forget(1);
    decoder.Forget(9);
    for (int i = kPictures - 1; i >= 0; --i) {
        const PictureDecoder::Picture picture = decoder.Take(static_cast<std::uint64_t>(i));
        EXPECT_EQ(WidthOf(picture), i == 1 || i == 9 ? -1 : (i + 1) * 8)
            << i << ": " << picture.error;
    }
    EXPECT_EQ(WidthOf(decoder.Take(100)), 40);
    EXPECT_EQ(decoder.Take(4).surface, nullptr);  // taken once only
}

TEST_F(PictureDecoderTest, WorkersDecodingAheadStopWithTheDecoder) {
    std::vector<fs::path> files;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < kPictures; ++i) {
            files.push_back(File(i));
        }
    }
    {
        PictureDecoder leaving;
        leaving.DecodeAhead(files, 4);
        leaving.Queue(1, File(3));
    }
    decoder.DecodeAhead({File(5)}, 2);
    decoder.Queue(5, File(5));
    EXPECT_EQ(WidthOf(decoder.Take(5)), 48);
}

TEST_F(PictureDecoderTest, AFileThatCannotBeReadComesBackEmptyWithItsName) {
    fs::remove(File(2));
    decoder.Queue(2, File(2));
    const PictureDecoder::Picture picture = decoder.Take(2);
    EXPECT_EQ(picture.surface, nullptr);
    EXPECT_NE(picture.error.find(File(2).string()), std::string::npos) << picture.error;
}

}  // namespace
}  // namespace eng
