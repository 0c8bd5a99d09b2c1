#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace eng {

struct WavData;

// One thing the game asked of the audio device, in the order it asked.
struct AudioCall {
    enum class Kind {
        LoadClip,
        PlayOneShot,
        DropOneShot,  // a one-shot that found no free channel, or came while suspended
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        SetMusicVolume,
        SetMuted,
        PauseAll,
        ResumeAll,
    };

    Kind kind;
    std::string clip;     // the clip's name, where one is involved
    float volume = 0.0f;  // a one-shot's channel volume, or the music volume set
    int channel = -1;     // the channel a one-shot got
    bool loop = false;    // PlayMusic
    bool muted = false;   // whether the device was muted at the call (SetMuted: the new value)
    double time = 0.0;    // the backend's time at the call
};

const char* ToString(AudioCall::Kind kind);
// "t=1.250 PlayOneShot hitCoin ch=3 vol=0.500" and the like, for logs and failure messages.
std::string ToString(const AudioCall& call);

// The audio device of tests and headless runs, and of the window when there is no sound device:
// it plays nothing and records the calls made of it, the latest kKeptCalls of them (a ring, so a
// run of any length keeps the same memory: a level makes a few dozen calls, a test reads far
// fewer than the bound). It knows
// clip lengths from the WAV data and models the channels against its own clock, which the owner
// moves (SetTime from the game clock, or Advance): a one-shot holds its channel until its length
// has elapsed, so more overlapping sounds than channels drop, and the music position advances
// only while the music plays (muted or not) and the device is not suspended.
class RecordingAudioBackend final : public IAudioBackend {
public:
    explicit RecordingAudioBackend(int oneShotChannels = kOneShotChannelCount);

    // Moves the clock to `now`; a time earlier than the current one is ignored.
    void SetTime(double now);
    void Advance(double seconds);
    double Now() const { return now_; }

    // How many of the latest calls are kept; older ones are dropped as new ones come.
    static constexpr std::size_t kKeptCalls = 4096;

    // The kept calls, oldest first.
    std::vector<AudioCall> Calls() const;
    std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
    void ClearCalls();
    // Volume of the one-shot on `channel` right now, 0 when the channel is free.
    float ChannelVolume(int channel) const;

    std::shared_ptr<AudioClip> LoadClip(std::string name,
                                        std::span<const std::uint8_t> wavBytes) override;
    // Plays nothing, so reads only as much of the file as its format and length take.
    std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path) override;

    int OneShotChannelCount() const override { return static_cast<int>(channels_.size()); }
    int PlayingOneShotCount() const override;
    std::optional<int> PlayOneShot(const AudioClip& clip, float volume) override;

    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    MusicState GetMusicState() const override;
    double MusicPosition() const override;
    float MusicVolume() const { return musicVolume_; }

    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }
    void PauseAll() override;
    void ResumeAll() override;
    bool IsSuspended() const override { return suspended_; }

private:
    struct Channel {
        double remaining = 0.0;  // seconds of sound left
        float volume = 0.0f;
    };

    AudioCall& Record(AudioCall::Kind kind, std::string_view clip = {});
    // The clip of a parsed WAV file, its loading recorded.
    std::shared_ptr<AudioClip> Loaded(std::string name, const WavData& wav);
    void Elapse(double seconds);
    void ElapseMusic(double seconds);

    std::vector<Channel> channels_;
    // The channels from here on are all free: time need not run down their sounds.
    std::size_t busyEnd_ = 0;
    template <class Visit>
    void ForEachCall(Visit visit) const;

    std::vector<AudioCall> calls_;  // a ring once full: the oldest call sits at oldest_
    std::size_t oldest_ = 0;
    double now_ = 0.0;

    std::shared_ptr<const AudioClip> music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    double musicPosition_ = 0.0;
    float musicVolume_ = 1.0f;

    bool muted_ = false;
    bool suspended_ = false;
};

}  // namespace eng
