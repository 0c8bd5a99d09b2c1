/*
 * Runs the SDL mixer backend on SDL's dummy audio driver, or on whichever driver the environment
 * already names, and checks clip loading, channel use, muting, pausing and opening the device on
 * another thread. The first fixture opens one backend per test and closes it with the fixture,
 * which matters because a second cannot open while the first lives. The second fixture just names
 * the driver, since its tests open the device through SdlAudioStart and collect it with Take.
 * Besides the backend's own answers, the tests read SDL_mixer's state directly; passing -1 to its
 * volume and channel calls asks without changing anything.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioError.h"
#include "platform/sdl/SdlAudioStart.h"
#include "tests/audio/TestClips.h"

namespace {

using eng::MusicState;

// Waits for the mixer thread to have consumed some of the music. The device plays in real time,
// so this takes a few buffers; the deadline is only a guard against a device that never runs.
bool MusicAdvances(const eng::SdlAudioBackend& backend) {
    // The steady clock does not jump when the wall time is set, so the limit stays twenty seconds
    // of real waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (backend.MusicPosition() > 0.0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class SdlAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to come before the
        // backend is built, because SDL reads the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card on the build machines
        backend_ = std::make_unique<eng::SdlAudioBackend>();
    }

    std::unique_ptr<eng::SdlAudioBackend> backend_;
};

TEST_F(SdlAudioBackendTest, OpensWithAChannelForEveryCopyOfEverySound) {
    EXPECT_EQ(backend_->OneShotChannelCount(), eng::kOneShotChannelCount);
    // A fixed floor of 84 beside the constant: lowering the constant below that fails here, though
    // the line above would still agree.
    EXPECT_GE(backend_->OneShotChannelCount(), 12 * 7);
    // The one channel beyond the one-shots is channel 0, which carries the music.
    EXPECT_EQ(Mix_AllocateChannels(-1), eng::kOneShotChannelCount + 1);
    EXPECT_GT(backend_->DeviceFrequency(), 0);
}

TEST_F(SdlAudioBackendTest, OnlyOneDeviceOpensAtATime) {
    EXPECT_THROW(eng::SdlAudioBackend second, eng::AudioError);
    EXPECT_EQ(Mix_AllocateChannels(-1), eng::kOneShotChannelCount + 1);  // the first still works
}

TEST_F(SdlAudioBackendTest, LoadsClipsWithTheirLengthAndRefusesBadOnes) {
    // 0.3 s at 44100 Hz is 13230 whole frames, so the length comes back without a rounding loss.
    const auto clip = audio_test::LoadTone(*backend_, "hitTarget", 0.3);
    EXPECT_EQ(clip->Name(), "hitTarget");
    EXPECT_FLOAT_EQ(clip->Length(), 0.3f);
    const std::vector<std::uint8_t> junk(100, 0x55);
    EXPECT_THROW(backend_->LoadClip("junk", junk), eng::AudioError);
}

TEST_F(SdlAudioBackendTest, OneShotsKeepTheirOwnChannelVolume) {
    // Two seconds of sound keep both copies playing until they are counted below.
    const auto clip = audio_test::LoadTone(*backend_, "throwKnife", 2.0);
    const auto first = backend_->PlayOneShot(*clip, 1.0f);
    const auto second = backend_->PlayOneShot(*clip, 0.5f);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, 0);  // the music's channel is never used
    EXPECT_NE(*first, *second);
    // One clip sounds at two levels at once, so the level has to sit on the channel and not on the
    // shared clip. Half of SDL_mixer's maximum of 128 is 64.
    EXPECT_EQ(Mix_Volume(*first, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(*second, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(backend_->PlayingOneShotCount(), 2);
}

TEST_F(SdlAudioBackendTest, MutedMusicAdvancesAndStopLeavesOneShotsPlaying) {
    const auto music = audio_test::LoadTone(*backend_, "background", 5.0);
    const auto effect = audio_test::LoadTone(*backend_, "gameOver", 5.0);
    backend_->SetMuted(true);
    // Muting goes through the master volume and does not pause anything, which is why the music
    // position can still move below.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    backend_->PlayMusic(music, true);
    ASSERT_TRUE(backend_->PlayOneShot(*effect, 1.0f));
    EXPECT_EQ(backend_->GetMusicState(), MusicState::Playing);
    EXPECT_TRUE(MusicAdvances(*backend_));

    backend_->StopMusic();
    EXPECT_EQ(backend_->GetMusicState(), MusicState::Stopped);
    EXPECT_EQ(backend_->MusicPosition(), 0.0);
    EXPECT_EQ(backend_->PlayingOneShotCount(), 1);
}

TEST_F(SdlAudioBackendTest, PausedMusicHoldsItsPlaceThroughFocusLoss) {
    const auto music = audio_test::LoadTone(*backend_, "background", 5.0);
    const auto effect = audio_test::LoadTone(*backend_, "hitCoin", 5.0);
    backend_->PlayMusic(music, true);
    ASSERT_TRUE(MusicAdvances(*backend_));
    backend_->PauseMusic();
    EXPECT_EQ(backend_->GetMusicState(), MusicState::Paused);
    // Read after the pause, so the later comparison can be exact.
    const double held = backend_->MusicPosition();

    backend_->PauseAll();
    // While everything is held for the focus loss, a one-shot is turned down with an empty result.
    EXPECT_FALSE(backend_->PlayOneShot(*effect, 1.0f).has_value());
    backend_->ResumeAll();
    EXPECT_EQ(Mix_Paused(0), 1);  // the game's pause outlasts the focus loss
    // Gives a running mixer time to take more buffers, so an unchanged position shows the pause
    // and not just a quick test.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(backend_->MusicPosition(), held);

    backend_->ResumeMusic();
    EXPECT_EQ(backend_->GetMusicState(), MusicState::Playing);
    EXPECT_EQ(Mix_Paused(0), 0);
}

// The device opened on a thread of its own while the window starts.
class SdlAudioStartTest : public testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlAudioStartTest, ADeviceOpenedOnItsOwnThreadPlaysOnTheCallersAndIsTakenOnce) {
    eng::SdlAudioStart start;
    const std::unique_ptr<eng::SdlAudioBackend> backend = start.Take();
    ASSERT_NE(backend, nullptr);
    const auto music = audio_test::LoadTone(*backend, "background", 5.0);
    const auto effect = audio_test::LoadTone(*backend, "throwKnife", 2.0);
    backend->PlayMusic(music, true);
    ASSERT_TRUE(backend->PlayOneShot(*effect, 1.0f));
    EXPECT_EQ(backend->PlayingOneShotCount(), 1);
    EXPECT_TRUE(MusicAdvances(*backend));
    // The first Take handed the device to `backend`, so a second has nothing to give and throws
    // instead of returning null.
    EXPECT_THROW(start.Take(), eng::AudioError);
}

TEST_F(SdlAudioStartTest, AnOpeningNeverTakenClosesItsDeviceForTheNextOne) {
    { eng::SdlAudioStart forgotten; }
    // The braces above end `forgotten` first. As one device opens at a time, the next opening can
    // succeed just because that destructor released its own.
    std::unique_ptr<eng::SdlAudioBackend> next;
    EXPECT_NO_THROW(next = eng::SdlAudioStart().Take());
    EXPECT_NE(next, nullptr);
}

TEST_F(SdlAudioStartTest, ADeviceThatCannotOpenGivesSdlsReasonAndLeavesSdlAudioStoppedWhenGone) {
    // SetUp made sure the variable exists, so getenv does not return null. The copy is needed
    // because the setenv calls below may invalidate the returned pointer.
    const std::string kept = std::getenv("SDL_AUDIODRIVER");
    // Two points of failure: an unknown driver stops SDL's audio from starting, while the disk
    // driver starts and fails at opening the device.
    for (const char* driver : {"no-such-driver", "disk"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        // The disk driver starts and then cannot open: it writes to a folder that is no folder.
        setenv("SDL_DISKAUDIOFILE", "/dev/null/no-such-file", 1);
        {
            eng::SdlAudioStart failing;
            try {
                failing.Take();
                ADD_FAILURE() << "a device opened that cannot";
            } catch (const eng::AudioError& error) {
                // Searching backwards from position 0 can match at the very start alone, so this
                // is a test for a prefix.
                EXPECT_EQ(std::string(error.what()).rfind("audio device: ", 0), 0u) << error.what();
            }
        }
        // `failing` has left its scope here, so its destructor has already run.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    EXPECT_NO_THROW(eng::SdlAudioStart().Take());
}

}  // namespace
