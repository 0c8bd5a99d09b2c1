/*
 * Drives eng::AudioPlayer on a backend that makes no sound, records its calls and has a clock
 * moved only by the tests through Advance. Each test acts on the player, lets time pass if needed,
 * and then checks the player's answers, the backend's state or the recorded calls. Music is one
 * track with a position, while one-shots run on channels of their own. Many of the tests pin down
 * where the two part ways, as when stopping the music leaves one-shots playing.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/headless/RecordingAudioBackend.h"
#include "tests/audio/TestClips.h"

namespace {

using eng::AudioCall;
using eng::MusicState;

// The player on the recording backend, with a 10 s music clip and a 1 s effect.
class AudioPlayerTest : public testing::Test {
protected:
    // Declared first, so it exists before the clips and the player that use it and is destroyed
    // after them. The player still stops its music on the backend as it goes away.
    eng::RecordingAudioBackend backend_;
    std::shared_ptr<eng::AudioClip> music_ = audio_test::LoadTone(backend_, "background", 10.0);
    std::shared_ptr<eng::AudioClip> effect_ = audio_test::LoadTone(backend_, "throwKnife", 1.0);
    // An optional, so that a test can destroy the player early with reset() while the backend
    // lives on to be checked.
    std::optional<eng::AudioPlayer> player_{std::in_place, backend_};

    eng::AudioPlayer& Player() { return *player_; }

    // The clip has to be set before Play, which does nothing without one.
    void StartMusic(bool loop = true) {
        Player().SetClip(music_);
        Player().SetLoop(loop);
        Player().Play();
    }

    // Holds only the one-shots that got a channel. Refused ones are recorded under DropOneShot.
    std::vector<AudioCall> OneShots() const {
        return backend_.CallsOf(AudioCall::Kind::PlayOneShot);
    }
};

TEST_F(AudioPlayerTest, OneShotsPlayAtTheirOwnScaleOfThePlayerVolumeOnTheirOwnChannels) {
    Player().SetVolume(0.8f);
    Player().PlayOneShot(*effect_, 1.0f);
    Player().PlayOneShot(*effect_, 0.5f);
    Player().PlayOneShot(*effect_, 1.0f / 3.0f);
    Player().PlayOneShot(*effect_, 4.0f);  // louder than full scale is full scale

    const auto shots = OneShots();
    ASSERT_EQ(shots.size(), 4u);
    // Each is player volume times scale, capped afterwards: 0.8 * 4 = 3.2 becomes 1. Capping the
    // scale first would give 0.8 for the last shot.
    const float expected[] = {0.8f, 0.4f, 0.8f / 3.0f, 1.0f};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].clip, "throwKnife");
        EXPECT_FLOAT_EQ(shots[i].volume, expected[i]) << i;
        // Later copies leave the earlier ones as they were.
        EXPECT_FLOAT_EQ(backend_.ChannelVolume(shots[i].channel), expected[i]) << i;
    }
    EXPECT_EQ(backend_.PlayingOneShotCount(), 4);
}

TEST_F(AudioPlayerTest, MuteSilencesLaterOneShotsWhileTheMusicKeepsAdvancing) {
    StartMusic();
    Player().PlayOneShot(*effect_, 1.0f);
    backend_.Advance(1.0);
    Player().SetMute(true);
    Player().PlayOneShot(*effect_, 1.0f);
    backend_.Advance(2.0);

    EXPECT_TRUE(backend_.IsMuted());
    EXPECT_TRUE(Player().IsPlaying());
    // The muted 2 s count in full: 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(Player().Time(), 3.0);
    const auto shots = OneShots();
    ASSERT_EQ(shots.size(), 2u);
    // The flag tells how things stood when the call was made, so muting later does not change the
    // first shot.
    EXPECT_FALSE(shots[0].muted);
    EXPECT_TRUE(shots[1].muted);

    Player().SetMute(false);
    backend_.Advance(0.5);
    EXPECT_DOUBLE_EQ(Player().Time(), 3.5);  // heard again from where it stands
}

TEST_F(AudioPlayerTest, StopEndsTheMusicButNeverTheOneShots) {
    StartMusic();
    Player().PlayOneShot(*effect_, 1.0f);
    backend_.Advance(0.25);
    Player().Stop();

    EXPECT_EQ(backend_.GetMusicState(), MusicState::Stopped);
    EXPECT_DOUBLE_EQ(Player().Time(), 0.0);
    EXPECT_EQ(backend_.PlayingOneShotCount(), 1);
    // Together with the 0.25 s before, exactly the effect's 1 s.
    backend_.Advance(0.75);
    EXPECT_EQ(backend_.PlayingOneShotCount(), 0);  // it played out in full
}

TEST_F(AudioPlayerTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    StartMusic();
    backend_.Advance(1.5);
    Player().Pause();
    // These 5 s must leave no trace in the position.
    backend_.Advance(5.0);
    EXPECT_TRUE(Player().IsPaused());
    EXPECT_DOUBLE_EQ(Player().Time(), 1.5);

    Player().UnPause();
    backend_.Advance(0.5);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_DOUBLE_EQ(Player().Time(), 2.0);
}

TEST_F(AudioPlayerTest, PauseAndUnPauseOutOfTurnDoNothing) {
    Player().SetClip(music_);
    backend_.ClearCalls();
    Player().Pause();    // nothing plays
    Player().UnPause();  // nothing is paused
    StartMusic();
    Player().UnPause();  // playing, not paused
    EXPECT_TRUE(backend_.CallsOf(AudioCall::Kind::PauseMusic).empty());
    EXPECT_TRUE(backend_.CallsOf(AudioCall::Kind::ResumeMusic).empty());
    EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(AudioPlayerTest, PlayStartsOverFromTheBeginning) {
    StartMusic();
    backend_.Advance(4.0);
    Player().Play();  // while playing
    EXPECT_DOUBLE_EQ(Player().Time(), 0.0);
    backend_.Advance(1.0);
    Player().Pause();
    Player().Play();  // while paused
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_DOUBLE_EQ(Player().Time(), 0.0);
}

TEST_F(AudioPlayerTest, LoopingMusicWrapsAndOtherMusicEnds) {
    StartMusic(true);
    backend_.Advance(12.5);
    EXPECT_TRUE(Player().IsPlaying());
    // 12.5 s into a 10 s loop is 2.5 s into the second round. The tolerance allows for rounding in
    // the wrap.
    EXPECT_NEAR(Player().Time(), 2.5, 1e-9);

    StartMusic(false);
    // Without a loop, reaching the length exactly already ends the music.
    backend_.Advance(10.0);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(backend_.GetMusicState(), MusicState::Stopped);
}

TEST_F(AudioPlayerTest, PlayWithoutAClipPlaysNothing) {
    Player().Play();
    EXPECT_TRUE(backend_.CallsOf(AudioCall::Kind::PlayMusic).empty());
    EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(AudioPlayerTest, AnotherClipStopsTheMusicThatPlayed) {
    StartMusic();
    Player().SetClip(effect_);
    // The new clip does not start by itself; the music stays stopped until Play.
    EXPECT_EQ(backend_.GetMusicState(), MusicState::Stopped);
    Player().Play();
    EXPECT_EQ(backend_.CallsOf(AudioCall::Kind::PlayMusic).back().clip, "throwKnife");
}

TEST_F(AudioPlayerTest, MusicPlaysAtThePlayerVolume) {
    Player().SetVolume(0.3f);
    StartMusic();
    EXPECT_FLOAT_EQ(backend_.MusicVolume(), 0.3f);
    // Changing the volume reaches music that is already playing, and below zero it is held at 0.
    Player().SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(backend_.MusicVolume(), 0.0f);
}

TEST_F(AudioPlayerTest, APlayerThatGoesAwayTakesItsMusicButNotItsOneShots) {
    StartMusic();
    Player().PlayOneShot(*effect_, 1.0f);
    player_.reset();
    EXPECT_EQ(backend_.GetMusicState(), MusicState::Stopped);
    EXPECT_EQ(backend_.PlayingOneShotCount(), 1);
}

TEST_F(AudioPlayerTest, FocusLossHoldsEverythingAndKeepsMusicTheGamePausedPaused) {
    StartMusic();
    Player().PlayOneShot(*effect_, 1.0f);
    backend_.Advance(0.5);
    backend_.PauseAll();
    backend_.Advance(30.0);
    // Refused at once, so the one-shot count below is still that of the first shot.
    Player().PlayOneShot(*effect_, 1.0f);  // asked for while away: not heard later in a burst
    EXPECT_EQ(backend_.CallsOf(AudioCall::Kind::DropOneShot).size(), 1u);
    EXPECT_DOUBLE_EQ(Player().Time(), 0.5);
    EXPECT_EQ(backend_.PlayingOneShotCount(), 1);

    // Pausing while everything is held must be remembered, so that ResumeAll brings back the
    // one-shot but not the music.
    Player().Pause();
    backend_.ResumeAll();
    // The one-shot had 0.5 s left, so 1 s is more than enough for it to end.
    backend_.Advance(1.0);
    EXPECT_TRUE(Player().IsPaused());
    EXPECT_DOUBLE_EQ(Player().Time(), 0.5);
    EXPECT_EQ(backend_.PlayingOneShotCount(), 0);  // the rest of the one-shot played out
}

}  // namespace
