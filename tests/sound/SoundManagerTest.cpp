/*
 * Drives the sound manager through its public calls and compares its slot counts, music state and
 * stored switches with what the recording backend was asked to do. The groups cover the cap on
 * overlapping copies, the mute and music switches, the music states, and the single manager that
 * outlives a scene reload. Launch has to come before sound(), because it builds the engine and the
 * scene; a preference meant to apply at start is stored before it. Time moves only while a test
 * runs frames, so positions and slot releases are checked against computed times with a margin of
 * a little more than one frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/sound/SoundFixture.h"

namespace soundtest {
namespace {

using testing::ElementsAre;
using testing::FloatEq;
using PlayingState = SoundManager::PlayingState;

// --- The overlap cap ----------------------------------------------------------------------

class SoundCapTest : public SoundFixture {
protected:
    void SetUp() override { Launch(); }
    // The throws of one call fall in the same frame, so they overlap completely.
    void Throw(int times = 1) {
        for (int i = 0; i < times; ++i) {
            sound().PlaySound(sound().throwKnife, true, 1.0f);
        }
    }
};

TEST_F(SoundCapTest, EightOverlappingThrowsAreHeardAsSevenCopiesAtFallingVolume) {
    Throw(8);

    // A copy plays at the asked volume divided by the number of slots held, its own included: the
    // first at 1/1, the second at 1/2, the seventh at 1/7. The eighth finds seven slots taken and
    // is turned away.
    EXPECT_THAT(OneShotVolumes(),
                ElementsAre(FloatEq(1.0f), FloatEq(1.0f / 2), FloatEq(1.0f / 3), FloatEq(1.0f / 4),
                            FloatEq(1.0f / 5), FloatEq(1.0f / 6), FloatEq(1.0f / 7)));
    EXPECT_EQ(CallCount(CallKind::DropOneShot), 0u);  // the eighth never reached the device
    EXPECT_EQ(backend.PlayingOneShotCount(), 7);
    EXPECT_EQ(sound().throwKnife.simultaneousPlayCount, 7);

    // Each copy has a channel of its own, so a later, quieter copy leaves the earlier ones loud.
    const auto shots = backend.CallsOf(CallKind::PlayOneShot);
    EXPECT_FLOAT_EQ(backend.ChannelVolume(shots.front().channel), 1.0f);
    EXPECT_FLOAT_EQ(backend.ChannelVolume(shots.back().channel), 1.0f / 7);
}

TEST_F(SoundCapTest, ACopyReleasesItsSlotAfterSeventyPercentOfItsLength) {
    const double start = Now();
    // 0.7 * 0.3 s = 0.21 s, shorter than the clip, so a slot comes free before its copy has
    // finished sounding.
    const double hold = 0.7 * kThrowLength;
    Throw(3);
    RunUntil(start + 0.1);
    Throw(2);  // at 1/4 and 1/5
    // At about 0.19 s the first three are still inside their 0.21 s. RunUntil can overshoot by
    // almost one frame, 1/60 s, which the margin of 0.02 s covers.
    RunUntil(start + hold - 0.02);
    EXPECT_EQ(sound().throwKnife.simultaneousPlayCount, 5);

    // Past 0.21 s the first three slots are free. The two copies from 0.1 s hold theirs until
    // about 0.31 s.
    RunUntil(start + hold + 0.02);
    EXPECT_EQ(sound().throwKnife.simultaneousPlayCount, 2);
    EXPECT_EQ(backend.PlayingOneShotCount(), 5);  // released while the first three still sound

    // Two slots are held, so this copy is the third and plays at 1/3, although five copies are
    // still sounding: the volume follows the slots, not the device.
    Throw();
    EXPECT_FLOAT_EQ(OneShotVolumes().back(), 1.0f / 3);

    // At about 0.33 s the two copies from 0.1 s have let go. The one thrown at about 0.23 s holds
    // its slot until about 0.44 s.
    RunUntil(start + 0.1 + hold + 0.02);
    EXPECT_EQ(sound().throwKnife.simultaneousPlayCount, 1);  // only the newest is counted
    RunSeconds(hold);
    EXPECT_EQ(sound().throwKnife.simultaneousPlayCount, 0);
    // With no slot held the division starts again at 1/1.
    Throw();
    EXPECT_FLOAT_EQ(OneShotVolumes().back(), 1.0f);
}

TEST_F(SoundCapTest, DifferentSoundsNeverLimitEachOther) {
    Throw(8);
    sound().PlaySound(sound().hitCoin, true, 1.0f);

    const auto shots = backend.CallsOf(CallKind::PlayOneShot);
    // Seven throws and the coin; the eighth throw was refused. If the sounds shared one count, the
    // coin would have been refused as well.
    ASSERT_EQ(shots.size(), 8u);
    EXPECT_EQ(shots.back().clip, "hitCoin");
    EXPECT_FLOAT_EQ(shots.back().volume, 1.0f);
}

TEST_F(SoundCapTest, ASoundWithoutAClipPlaysNothingAndHoldsNoSlot) {
    // The fixture's build gives clips to throwKnife, hitCoin and background only, so tick has
    // none.
    sound().PlaySound(sound().tick, true, 1.0f);
    EXPECT_EQ(CallCount(CallKind::PlayOneShot), 0u);
    EXPECT_EQ(sound().tick.simultaneousPlayCount, 0);
}

TEST_F(SoundCapTest, TheSlotIsReleasedAfterTheSceneThatAskedIsGone) {
    // A button that plays its sound and loads another scene at once, as the shop's back button.
    Throw();
    LoadGameplay();
    // The manager survives the load, so its timed release still runs: 0.21 s and a margin of one
    // frame.
    RunSeconds(0.7 * kThrowLength + 0.02);
    EXPECT_EQ(sound().throwKnife.simultaneousPlayCount, 0);
}

TEST_F(SoundCapTest, SlotsHeldWhenTheManagerIsDisabledAreGivenBack) {
    // Disabling ends the routines that would release the slots; the cap must not stay shut.
    Throw(7);
    // No frame runs between the two calls, so the slots must be given back by the switch itself
    // and not by time passing.
    sound().gameObject().SetActive(false);
    sound().gameObject().SetActive(true);
    EXPECT_EQ(sound().throwKnife.simultaneousPlayCount, 0);
    Throw();
    // Full volume shows that no slot was left behind; a single leftover would give 1/2.
    EXPECT_FLOAT_EQ(OneShotVolumes().back(), 1.0f);
}

// --- Mute and music switches, from the values the store holds ------------------------------

struct MuteCase {
    const char* name;
    std::optional<int> stored;  // "MutePreference", absent when empty
    bool muted;                 // as read, and on the device after the first frame
    int written;                // stored by one toggle
};

class MuteSwitchTest : public SoundFixture, public testing::WithParamInterface<MuteCase> {};

TEST_P(MuteSwitchTest, StoredValueTakesEffectOnTheFirstFrameAndTheToggleFlipsIt) {
    const MuteCase& c = GetParam();
    if (c.stored) {
        // Stored before Launch, so the manager finds it when it starts, as after a restart of the
        // app.
        prefs->SetInt(SoundManager::MUTE_PREF_KEY, *c.stored);
    }
    Launch();
    EXPECT_EQ(sound().IsMuted(), c.muted);
    // Launch has already run one frame, and that is enough for the stored value to reach the
    // device.
    EXPECT_EQ(backend.IsMuted(), c.muted);

    std::vector<bool> raised;
    SoundManager::MuteStatusChanged.Subscribe(*engine,
                                              [&](bool isMuted) { raised.push_back(isMuted); });
    sound().ToggleMute();
    // The toggle writes the opposite of how the value was read, not of the number itself: a stored
    // 2 reads as not muted, so one toggle stores 1.
    EXPECT_EQ(Pref(SoundManager::MUTE_PREF_KEY), c.written);
    EXPECT_THAT(raised, ElementsAre(!c.muted));
    EXPECT_EQ(sound().IsMuted(), !c.muted);
    EXPECT_EQ(backend.IsMuted(), !c.muted);
}

INSTANTIATE_TEST_SUITE_P(Stored, MuteSwitchTest,
                         testing::Values(MuteCase{"Absent", std::nullopt, false, 1},
                                         MuteCase{"Zero", 0, false, 1}, MuteCase{"One", 1, true, 0},
                                         MuteCase{"Two", 2, false, 1}),  // only 1 mutes
                         [](const auto& test) { return std::string(test.param.name); });

struct MusicCase {
    const char* name;
    std::optional<int> stored;  // "MusicPreference", absent when empty
    bool off;                   // as read
    int written;                // stored by one toggle
};

class MusicSwitchTest : public SoundFixture, public testing::WithParamInterface<MusicCase> {};

TEST_P(MusicSwitchTest, StoredValueDecidesWhetherMusicStartsAndTheToggleFlipsIt) {
    const MusicCase& c = GetParam();
    if (c.stored) {
        prefs->SetInt(SoundManager::MUSIC_PREF_KEY, *c.stored);
    }
    Launch();
    EXPECT_EQ(sound().IsMusicOff(), c.off);

    sound().PlayMusic(sound().background, true);
    // With the switch off the request is dropped before the device and the state stays Stopped; it
    // is not remembered for later.
    EXPECT_EQ(CallCount(CallKind::PlayMusic), c.off ? 0u : 1u);
    EXPECT_EQ(sound().musicState, c.off ? PlayingState::Stopped : PlayingState::Playing);

    std::vector<bool> raised;
    // This event tells whether music is now on, the opposite sense of IsMusicOff, while the mute
    // event has the same sense as IsMuted.
    SoundManager::MusicStatusChanged.Subscribe(*engine, [&](bool isOn) { raised.push_back(isOn); });
    sound().ToggleMusic();
    // As with mute, the value is read first and then turned round: a stored 2 counts as on, so one
    // toggle stores 0.
    EXPECT_EQ(Pref(SoundManager::MUSIC_PREF_KEY), c.written);
    EXPECT_THAT(raised, ElementsAre(c.off));  // the new value: on when it was off
    EXPECT_EQ(sound().IsMusicOff(), !c.off);
    // Switching off pauses what plays; switching on never starts music that never began.
    EXPECT_EQ(sound().musicState, c.off ? PlayingState::Stopped : PlayingState::Paused);
    EXPECT_EQ(backend.GetMusicState(), c.off ? eng::MusicState::Stopped : eng::MusicState::Paused);
}

INSTANTIATE_TEST_SUITE_P(Stored, MusicSwitchTest,
                         testing::Values(MusicCase{"Absent", std::nullopt, false, 0},
                                         MusicCase{"One", 1, false, 0},
                                         MusicCase{"Zero", 0, true, 1},
                                         MusicCase{"Two", 2, false, 0}),  // only 0 turns it off
                         [](const auto& test) { return std::string(test.param.name); });

// Launches on an empty store, so both switches start at their defaults: sound heard and music on.
class SwitchTest : public SoundFixture {
protected:
    void SetUp() override { Launch(); }
};

TEST_F(SwitchTest, SwitchesAreReadFromTheStoreAtEveryUse) {
    // Written straight to the store after the launch, with no toggle to tell the manager. A value
    // cached at start would still read as unmuted and on.
    prefs->SetInt(SoundManager::MUTE_PREF_KEY, SoundManager::MUTED);
    prefs->SetInt(SoundManager::MUSIC_PREF_KEY, SoundManager::MUSIC_OFF);
    EXPECT_TRUE(sound().IsMuted());
    EXPECT_TRUE(sound().IsMusicOff());
    sound().PlayMusic(sound().background, true);
    EXPECT_EQ(CallCount(CallKind::PlayMusic), 0u);
}

TEST_F(SwitchTest, MuteSilencesLaterOneShotsWhileTheMusicAdvances) {
    sound().PlayMusic(sound().background, true);
    RunSeconds(0.5);
    sound().ToggleMute();
    EXPECT_EQ(sound().musicState, PlayingState::Playing);

    sound().PlaySound(sound().hitCoin, true, 1.0f);
    // A muted one-shot still reaches the device and is recorded there as muted; it is not skipped.
    const auto shots = backend.CallsOf(CallKind::PlayOneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots.back().muted);
    RunSeconds(0.5);
    EXPECT_NEAR(backend.MusicPosition(), 1.0, 0.02);  // it went on while nobody heard it

    sound().ToggleMute();
    EXPECT_FALSE(backend.IsMuted());
    EXPECT_EQ(sound().musicState, PlayingState::Playing);
    EXPECT_EQ(backend.GetMusicState(), eng::MusicState::Playing);
    EXPECT_EQ(CallCount(CallKind::PlayMusic), 1u);  // heard again where it stands, not restarted
    sound().PlaySound(sound().hitCoin, true, 1.0f);
    EXPECT_FALSE(backend.CallsOf(CallKind::PlayOneShot).back().muted);
}

TEST_F(SwitchTest, MusicSwitchedOffAndOnGoesOnFromWhereItWasPaused) {
    sound().PlayMusic(sound().background, true);
    RunSeconds(1.0);
    sound().ToggleMusic();
    const double paused = backend.MusicPosition();
    RunSeconds(1.0);
    // Compared exactly, since a paused position must not move at all, not even by one frame.
    EXPECT_DOUBLE_EQ(backend.MusicPosition(), paused);

    sound().ToggleMusic();
    EXPECT_EQ(sound().musicState, PlayingState::Playing);
    RunSeconds(0.5);
    EXPECT_NEAR(backend.MusicPosition(), paused + 0.5, 0.02);
    // Still the first play call: the music was resumed, and a new play would have begun at 0.
    EXPECT_EQ(CallCount(CallKind::PlayMusic), 1u);
}

// --- Music state --------------------------------------------------------------------------

TEST_F(SwitchTest, MusicMovesThroughItsStatesAndIgnoresOutOfTurnCalls) {
    // One call and the state it must leave, both in the manager and on the device, so that the two
    // cannot drift apart unnoticed.
    struct Step {
        const char* what;
        // Only calls without arguments fit here, which is why PlayMusic is made separately before
        // the table runs.
        void (SoundManager::*call)();
        PlayingState state;
        eng::MusicState device;
    };
    auto play = [](SoundManager& m) { m.PlayMusic(m.background, true); };
    EXPECT_EQ(sound().musicState, PlayingState::Stopped);

    play(sound());
    EXPECT_EQ(sound().musicState, PlayingState::Playing);
    const auto music = backend.CallsOf(CallKind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music.back().clip, "background");
    EXPECT_TRUE(music.back().loop);

    // Each step starts from the state the one before it left, so the order of the rows is part of
    // the test.
    const Step steps[] = {
        {"resume while playing", &SoundManager::ResumeMusic, PlayingState::Playing,
         eng::MusicState::Playing},
        {"pause", &SoundManager::PauseMusic, PlayingState::Paused, eng::MusicState::Paused},
        {"pause again", &SoundManager::PauseMusic, PlayingState::Paused, eng::MusicState::Paused},
        {"resume", &SoundManager::ResumeMusic, PlayingState::Playing, eng::MusicState::Playing},
        {"stop", &SoundManager::StopMusic, PlayingState::Stopped, eng::MusicState::Stopped},
        {"pause when stopped", &SoundManager::PauseMusic, PlayingState::Stopped,
         eng::MusicState::Stopped},
        {"resume when stopped", &SoundManager::ResumeMusic, PlayingState::Stopped,
         eng::MusicState::Stopped},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (sound().*step.call)();
        EXPECT_EQ(sound().musicState, step.state);
        EXPECT_EQ(backend.GetMusicState(), step.device);
    }
    // Of three pauses and three resumes only one each was in turn. The others must not reach the
    // device at all, which the states alone would not show.
    EXPECT_EQ(CallCount(CallKind::PauseMusic), 1u);
    EXPECT_EQ(CallCount(CallKind::ResumeMusic), 1u);
}

TEST_F(SwitchTest, PlayMusicStartsOverFromTheBeginning) {
    sound().PlayMusic(sound().background, true);
    RunSeconds(1.0);
    // Called while the first music still plays and with looping off, so a restart and a changed
    // loop flag both show.
    sound().PlayMusic(sound().background, false);
    EXPECT_EQ(sound().musicState, PlayingState::Playing);
    // Exactly zero, because no frame has run since the restart and the backend's clock has not
    // moved.
    EXPECT_DOUBLE_EQ(backend.MusicPosition(), 0.0);
    EXPECT_FALSE(backend.CallsOf(CallKind::PlayMusic).back().loop);
}

TEST_F(SwitchTest, MusicSwitchedOffWhileStoppedStaysStoppedWhenSwitchedOn) {
    sound().PlayMusic(sound().background, true);
    sound().StopMusic();  // the run is over
    // Off and on again while nothing plays. The stop before it must not be taken for a pause that
    // switching on would undo.
    sound().ToggleMusic();
    sound().ToggleMusic();
    EXPECT_EQ(sound().musicState, PlayingState::Stopped);
    EXPECT_EQ(backend.GetMusicState(), eng::MusicState::Stopped);
    EXPECT_EQ(CallCount(CallKind::PlayMusic), 1u);
}

// --- One manager for the whole run ---------------------------------------------------------

TEST_F(SwitchTest, ASecondManagerDestroysItselfAtCreationAndNeverStarts) {
    prefs->SetInt(SoundManager::MUTE_PREF_KEY, SoundManager::MUTED);  // the copy would apply it
    SoundManager* first = &sound();
    sound().PlayMusic(sound().background, true);
    RunSeconds(0.5);
    // Taken once the music runs, so its play call is included and whatever the copy might send to
    // the device shows as a difference.
    const std::size_t callsBefore = backend.Calls().size();

    LoadGameplay();  // the level is reloaded with its own sound manager in it

    // The reference reads as empty once its object is destroyed, so it can be asked about a
    // manager that no longer exists.
    EXPECT_FALSE(lastBuilt);  // the copy is gone
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(engine->scene().FindObjectsOfType<SoundManager>().size(), 1u);
    // The copy's audio source has to go too; destroying the manager component alone would leave a
    // second source in the scene.
    EXPECT_EQ(engine->scene().FindObjectsOfType<Tessaro::AudioSource>().size(), 1u);
    RunSeconds(0.5);
    EXPECT_EQ(backend.Calls().size(), callsBefore);  // no mute, no stop, no restart
    EXPECT_EQ(backend.GetMusicState(), eng::MusicState::Playing);
    // Half a second before the reload and half a second after it. The frame that applies the
    // reload adds 1/60 s at most, which stays within the margin.
    EXPECT_NEAR(backend.MusicPosition(), 1.0, 0.02);
}

TEST_F(SoundFixture, AManagerWithoutAnAudioSourceGetsOneOnItsOwnObject) {
    // Has to be set before Launch, because the scene build reads it there.
    withAudioSource = false;
    Launch();
    sound().PlaySound(sound().hitCoin, true, 1.0f);
    EXPECT_NE(sound().gameObject().GetComponent<Tessaro::AudioSource>(), nullptr);
    // The added source is in use at once: the sound asked for just after the launch reaches the
    // device.
    EXPECT_EQ(CallCount(CallKind::PlayOneShot), 1u);
}

}  // namespace
}  // namespace soundtest
