/*
 * Tests the backend that the other audio tests lean on: its one-shot channels, its clock and its
 * log of calls. A one-shot takes the lowest free channel and holds it for the clip's length, or is
 * dropped and logged as such when none is free. Time moves only by Advance or SetTime, which makes
 * the moment a channel frees exact. The log keeps a fixed number of the latest calls in a ring, so
 * the last tests run it past its size and check order, count and leftovers.
 */
#include "platform/headless/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/audio/TestClips.h"

namespace {

using eng::AudioCall;

TEST(RecordingAudioBackend, MoreOverlappingOneShotsThanChannelsDropTheRest) {
    // The argument is the number of channels, so the fourth overlapping shot finds none.
    eng::RecordingAudioBackend backend(3);
    const auto clip = audio_test::LoadTone(backend, "hitCoin", 0.5);
    for (int i = 0; i < 4; ++i) {
        backend.PlayOneShot(*clip, 1.0f);
    }
    EXPECT_EQ(backend.PlayingOneShotCount(), 3);
    const auto dropped = backend.CallsOf(AudioCall::Kind::DropOneShot);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].clip, "hitCoin");

    backend.Advance(0.4999);
    // A dropped shot returns an empty optional. It takes no channel, so it cannot delay the
    // release checked next.
    EXPECT_FALSE(backend.PlayOneShot(*clip, 1.0f).has_value());  // still all busy
    backend.Advance(0.0001);
    EXPECT_EQ(backend.PlayingOneShotCount(), 0);  // each held its channel for its length
    // Equal to 0 only if the optional holds channel 0; an empty one would fail here.
    EXPECT_EQ(backend.PlayOneShot(*clip, 1.0f), 0);
}

// Sounds of different lengths on neighbouring channels: each channel runs out at its own time,
// whichever of them ends first, and a channel freed between busy ones is the next one taken.
TEST(RecordingAudioBackend, EachChannelRunsOutAtItsOwnTimeWhicheverEndsFirst) {
    eng::RecordingAudioBackend backend(4);
    const auto half = audio_test::LoadTone(backend, "half", 0.5);
    const auto quarter = audio_test::LoadTone(backend, "quarter", 0.25);
    const auto whole = audio_test::LoadTone(backend, "whole", 1.0);
    EXPECT_EQ(backend.PlayOneShot(*half, 0.5f), 0);
    EXPECT_EQ(backend.PlayOneShot(*quarter, 0.6f), 1);
    EXPECT_EQ(backend.PlayOneShot(*half, 0.7f), 2);
    // Traced in seconds: at 0.25 the quarter leaves channel 1 and the whole takes it, to last
    // until 1.25. At 0.5 both halves end and the quarter takes channel 0 until 0.75. At 1.25 the
    // whole ends, all four are free, and the next shot goes to channel 0 again. Channel 3 is never
    // needed.
    const struct {
        double advance;
        const eng::AudioClip* play;  // played after the advance, when set
        int playedOn;
        float volumes[4];  // of each channel afterwards; 0 when free
    } steps[] = {
        {0.25, nullptr, -1, {0.5f, 0.0f, 0.7f, 0.0f}},
        {0.0, whole.get(), 1, {0.5f, 0.8f, 0.7f, 0.0f}},
        {0.25, nullptr, -1, {0.0f, 0.8f, 0.0f, 0.0f}},
        {0.0, quarter.get(), 0, {0.8f, 0.8f, 0.0f, 0.0f}},
        {0.25, nullptr, -1, {0.0f, 0.8f, 0.0f, 0.0f}},
        {0.5, nullptr, -1, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0.0, whole.get(), 0, {0.8f, 0.0f, 0.0f, 0.0f}},
    };
    int index = 0;
    for (const auto& step : steps) {
        // Adds the step number to any failure below, since the steps all share the same lines.
        SCOPED_TRACE("step " + std::to_string(index++));
        backend.Advance(step.advance);
        if (step.play != nullptr) {
            EXPECT_EQ(backend.PlayOneShot(*step.play, 0.8f), step.playedOn);
        }
        // All channels are checked after each step, so a release that also touched a neighbour
        // would be seen.
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_FLOAT_EQ(backend.ChannelVolume(channel), step.volumes[channel]) << channel;
        }
    }
}

TEST(RecordingAudioBackend, EverySoundsSevenCopiesFitTheDefaultChannels) {
    eng::RecordingAudioBackend backend;
    const auto clip = audio_test::LoadTone(backend, "long", 5.0);
    // 12 times 7 is 84 shots at once. The clock stands still, so no channel comes free and the
    // default number must cover them all.
    for (int i = 0; i < 12 * 7; ++i) {
        backend.PlayOneShot(*clip, 1.0f);
    }
    EXPECT_TRUE(backend.CallsOf(AudioCall::Kind::DropOneShot).empty());
    EXPECT_EQ(backend.PlayingOneShotCount(), 84);
}

TEST(RecordingAudioBackend, ClockNeverRunsBackwards) {
    eng::RecordingAudioBackend backend;
    const auto music = audio_test::LoadTone(backend, "background", 10.0);
    backend.PlayMusic(music, true);
    backend.SetTime(2.0);
    // A time before the present one is ignored, and the music position stays put along with the
    // clock.
    backend.SetTime(1.0);
    EXPECT_DOUBLE_EQ(backend.Now(), 2.0);
    EXPECT_DOUBLE_EQ(backend.MusicPosition(), 2.0);
}

TEST(RecordingAudioBackend, CallsReadAsALog) {
    eng::RecordingAudioBackend backend;
    const auto clip = audio_test::LoadTone(backend, "hitCoin", 0.5);
    backend.Advance(1.25);
    backend.SetMuted(true);
    backend.PlayOneShot(*clip, 0.5f);
    const auto& calls = backend.Calls();
    // Loading, muting and playing are logged, but Advance is not.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(eng::ToString(calls[0]), "t=0.000 LoadClip hitCoin");
    EXPECT_EQ(eng::ToString(calls[1]), "t=1.250 SetMuted 1");
    // A muted shot still gets a channel and keeps its own volume in the log; the mute shows only
    // as a last word.
    EXPECT_EQ(eng::ToString(calls[2]), "t=1.250 PlayOneShot hitCoin ch=0 vol=0.500 muted");
}

TEST(RecordingAudioBackend, KeepsOnlyTheLatestCallsInOrderHoweverLongItRuns) {
    // One channel is enough: the clip lasts 0.01 s and the shots come 1 s apart, so each finds it
    // free and none is logged as dropped.
    eng::RecordingAudioBackend backend(1);
    const auto clip = audio_test::LoadTone(backend, "hitCoin", 0.01);
    const std::size_t kept = eng::RecordingAudioBackend::kKeptCalls;
    // Enough calls to go round the ring three times and a little further.
    for (std::size_t i = 0; i < kept * 3 + 5; ++i) {
        backend.Advance(1.0);
        backend.PlayOneShot(*clip, 1.0f);
    }
    backend.Advance(1.0);
    backend.SetMuted(true);
    const auto calls = backend.Calls();
    ASSERT_EQ(calls.size(), kept);
    EXPECT_EQ(calls.back().kind, AudioCall::Kind::SetMuted);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        ASSERT_LT(calls[i - 1].time, calls[i].time) << i;  // oldest first, none lost in between
    }
    // The kept calls are the mute at the present time and the kept - 1 shots before it, one second
    // apart, so the oldest is kept - 1 seconds back.
    EXPECT_DOUBLE_EQ(calls.front().time, backend.Now() - static_cast<double>(kept - 1));
    EXPECT_EQ(backend.CallsOf(AudioCall::Kind::PlayOneShot).size(), kept - 1);
    EXPECT_TRUE(backend.CallsOf(AudioCall::Kind::LoadClip).empty());  // long gone

    // Clearing has to work on a ring that has already wrapped: the next call must be the only one,
    // whether read by Calls or by CallsOf.
    backend.ClearCalls();
    backend.SetMuted(false);
    ASSERT_EQ(backend.Calls().size(), 1u);
    EXPECT_EQ(eng::ToString(backend.Calls()[0]),
              eng::ToString(backend.CallsOf(AudioCall::Kind::SetMuted)[0]));
}

// Once the ring has gone round, each call lands in the slot of an old one: it must read as a
// call made fresh, nothing of the old one's clip, channel, volume or loop left in it.
TEST(RecordingAudioBackend, ACallInAReusedSlotKeepsNothingOfTheOldOne) {
    // The expected values are given in the order of AudioCall's fields. The time is filled in but
    // not compared.
    struct Case {
        const char* name;
        // A plain function pointer, which is enough because the lambdas capture nothing.
        void (*call)(eng::RecordingAudioBackend&);
        AudioCall expected;
    };
    const Case cases[] = {
        {"mute",
         [](eng::RecordingAudioBackend& b) { b.SetMuted(true); },
         {AudioCall::Kind::SetMuted, "", 0.0f, -1, false, true, 0.0}},
        {"pause all",
         [](eng::RecordingAudioBackend& b) { b.PauseAll(); },
         {AudioCall::Kind::PauseAll, "", 0.0f, -1, false, false, 0.0}},
        {"music volume",
         [](eng::RecordingAudioBackend& b) { b.SetMusicVolume(0.25f); },
         {AudioCall::Kind::SetMusicVolume, "", 0.25f, -1, false, false, 0.0}},
    };
    for (const Case& c : cases) {
        eng::RecordingAudioBackend backend(1);
        // The long name makes the old entries hold a string with storage of its own, and 60 s with
        // the clock at rest keeps channel 0 busy throughout.
        const auto clip = audio_test::LoadTone(backend, "aNameTooLongForAShortString", 60.0);
        backend.PlayMusic(clip, true);
        // After this loop the log holds nothing but these shots. The oldest is the one that took
        // channel 0 at volume 0.75, and the call under test replaces it, so any field left unset
        // would show those values.
        for (std::size_t i = 0; i < eng::RecordingAudioBackend::kKeptCalls; ++i) {
            backend.PlayOneShot(*clip, 0.75f);  // the first takes channel 0, the rest drop
        }
        c.call(backend);
        const AudioCall got = backend.Calls().back();
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        EXPECT_EQ(got.clip, c.expected.clip) << c.name;
        EXPECT_EQ(got.volume, c.expected.volume) << c.name;
        EXPECT_EQ(got.channel, c.expected.channel) << c.name;
        EXPECT_EQ(got.loop, c.expected.loop) << c.name;
        EXPECT_EQ(got.muted, c.expected.muted) << c.name;
    }
}

}  // namespace
