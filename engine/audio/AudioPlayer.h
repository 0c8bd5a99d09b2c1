#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"

namespace eng {

// The logic of an audio source: one current clip played as the music (loop, play from the
// start, pause, un-pause, stop) and one-shots mixed on top at a volume scale each. Stop acts on
// the current clip only; one-shots always play out. The mute flag silences everything the
// player outputs, one-shots started later included, while the music keeps advancing.
// The game has one player per backend, and the backend outlives it.
class AudioPlayer {
public:
    explicit AudioPlayer(IAudioBackend& backend);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Changing the clip stops the music that was playing; the new clip waits for Play.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool IsLooping() const { return loop_; }
    // The player's base volume in [0, 1]: the music plays at it, a one-shot at it times its scale.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Plays the current clip from its start, also when it was already playing.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the current clip.
    double Time() const;

    void SetMute(bool mute);
    bool IsMuted() const { return mute_; }

    // Mixes `clip` once on top of everything else at Volume() * volumeScale; reports nothing.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

private:
    IAudioBackend& backend_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
};

}  // namespace eng
