#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"

namespace Tessaro {

// The audio player of a scene object: the music is its current clip (loop, play from the start,
// pause, un-pause, stop) and one-shots are mixed on top at a volume scale each. The mute flag
// silences all of it, later one-shots included, while the music keeps advancing.
//
// The player on the audio device is made at the first call that needs the device, on the audio
// backend registered with the engine. So a copy that is destroyed as it is created never touches
// the device, and without a backend (a test scene with no sound) everything is quietly skipped.
class AudioSource : public eng::Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy keeps the settings (clip, loop, volume, mute), never the original's device player.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Changing the clip stops the music that was playing; the new clip waits for Play.
    void SetClip(std::shared_ptr<const eng::AudioClip> clip);
    const std::shared_ptr<const eng::AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    // Base volume in [0, 1]: the music plays at it, a one-shot at it times its own scale.
    void SetVolume(float volume);
    float volume() const { return volume_; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return player_ != nullptr && player_->IsPlaying(); }
    bool isPaused() const { return player_ != nullptr && player_->IsPaused(); }

    void SetMute(bool mute);
    bool mute() const { return mute_; }

    // Mixes `clip` once on top of everything else; nothing is reported back.
    void PlayOneShot(const eng::AudioClip& clip, float volumeScale = 1.0f);

    // A source that goes away takes its music with it; its one-shots play out.
    void OnDestroy() override;

private:
    eng::AudioPlayer* Player();

    std::shared_ptr<const eng::AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    std::unique_ptr<eng::AudioPlayer> player_;
};

}  // namespace Tessaro
