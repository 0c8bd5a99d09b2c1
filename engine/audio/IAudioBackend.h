#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class MusicState { Stopped, Playing, Paused };

// Channels for one-shots besides the music's own: the game has a dozen named sounds and lets up
// to seven copies of each overlap, so 96 leaves room with no copy ever dropped for want of one.
inline constexpr int kOneShotChannelCount = 96;

// A volume factor brought into [0, 1]; NaN counts as silence.
float ClampVolume(float volume);

// The audio device as the engine sees it: clips loaded from WAV data, one-shots mixed on free
// channels at their own volume, one music clip on a channel of its own, and the switches for the
// whole device. The window build plays through SDL_mixer; tests and headless runs record.
// Volumes are factors in [0, 1]; values outside are clamped.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Throws AudioError naming `name` when the bytes are not a playable WAV file.
    virtual std::shared_ptr<AudioClip> LoadClip(std::string name,
                                                std::span<const std::uint8_t> wavBytes) = 0;
    // Loads a WAV file; the clip is named after the file's stem ("hitCoin.wav" -> "hitCoin").
    // Throws AudioError naming the file when it cannot be read or is not a playable WAV file.
    virtual std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path);

    virtual int OneShotChannelCount() const = 0;
    virtual int PlayingOneShotCount() const = 0;
    // Plays `clip` once on a free channel at `volume` and returns that channel; an empty result
    // means every channel was busy (or the device is paused for focus loss) and the sound is
    // dropped. The volume belongs to the channel: later one-shots never change it.
    virtual std::optional<int> PlayOneShot(const AudioClip& clip, float volume) = 0;

    // Plays `clip` as the music from its start, replacing any music that was playing.
    virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual MusicState GetMusicState() const = 0;
    // Seconds into the music clip (wrapping when it loops); 0 when stopped.
    virtual double MusicPosition() const = 0;

    // Silences everything, music and one-shots alike, while they keep playing: the music goes on
    // advancing and is heard from where it stands once unmuted.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;

    // The app lost focus: everything holds its place until ResumeAll. Music paused by the game
    // stays paused through a ResumeAll.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual bool IsSuspended() const = 0;
};

}  // namespace eng
