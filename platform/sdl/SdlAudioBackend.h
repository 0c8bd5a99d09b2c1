#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/IAudioBackend.h"

namespace eng {

struct SdlAudioOptions {
    int frequency = 44100;
    int bufferFrames = 1024;
    int oneShotChannels = kOneShotChannelCount;
};

// The audio device on SDL_mixer. Channel 0 is reserved for the music, a looping chunk on it, so
// that pause, resume and the position (counted from what the mixer hands that channel) work;
// every other channel carries one one-shot at its own volume. Mute is the mixer's master volume
// at 0, so the music keeps advancing underneath. SDL_mixer has one device per process: only one
// backend may be open at a time.
class SdlAudioBackend final : public IAudioBackend {
public:
    // Opens the device (SDL's audio subsystem included); throws AudioError with SDL's reason.
    explicit SdlAudioBackend(const SdlAudioOptions& options = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::shared_ptr<AudioClip> LoadClip(std::string name,
                                        std::span<const std::uint8_t> wavBytes) override;

    int OneShotChannelCount() const override { return oneShotChannels_; }
    int PlayingOneShotCount() const override;
    std::optional<int> PlayOneShot(const AudioClip& clip, float volume) override;

    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    MusicState GetMusicState() const override;
    double MusicPosition() const override;

    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }
    void PauseAll() override;
    void ResumeAll() override;
    bool IsSuspended() const override { return suspended_; }

    // The format the device was opened with.
    int DeviceFrequency() const { return frequency_; }
    int DeviceChannels() const { return deviceChannels_; }

private:
    static void CountMusicBytes(int channel, void* stream, int length, void* self);
    void StartMusicChannel();

    int oneShotChannels_ = 0;
    int frequency_ = 0;
    int deviceChannels_ = 0;
    int bytesPerFrame_ = 0;

    std::shared_ptr<const AudioClip> music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    bool musicPending_ = false;  // asked for while suspended: starts when the app comes back
    float musicVolume_ = 1.0f;
    // Bytes of the music the mixer has consumed since it started; written on the audio thread.
    std::atomic<std::uint64_t> musicBytes_{0};

    bool muted_ = false;
    bool suspended_ = false;
};

}  // namespace eng
