/*
 * Keeps the clip, loop, volume and mute settings apart from the device player, so they can be set
 * before one exists. The clip, loop and volume setters store the value and pass it on only to a
 * player already made. Playback calls go through Player(), which creates the player on demand and
 * copies the stored settings into it.
 */
#include "src/audio/AudioSource.h"

#include <utility>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Engine.h"

namespace Tessaro {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() = default;

eng::AudioPlayer* AudioSource::Player() {
    if (player_ == nullptr) {
        auto* backend = engine().Services().Get<eng::IAudioBackend>();
        // The miss is not remembered, so the next call looks for a backend again.
        if (backend == nullptr) {
            return nullptr;
        }
        player_ = std::make_unique<eng::AudioPlayer>(*backend);
        player_->SetVolume(volume_);
        player_->SetLoop(loop_);
        player_->SetClip(clip_);
        if (mute_) {
            player_->SetMute(true);
        }
    }
    return player_.get();
}

void AudioSource::SetClip(std::shared_ptr<const eng::AudioClip> clip) {
    clip_ = std::move(clip);
    if (player_ != nullptr) {
        player_->SetClip(clip_);
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (player_ != nullptr) {
        player_->SetLoop(loop);
    }
}

void AudioSource::SetVolume(float volume) {
    // The clamped value is the one kept, so volume() and a player made later agree with the
    // current player.
    volume_ = eng::ClampVolume(volume);
    if (player_ != nullptr) {
        player_->SetVolume(volume_);
    }
}

void AudioSource::Play() {
    if (eng::AudioPlayer* player = Player()) {
        player->Play();
    }
}

void AudioSource::Pause() {
    if (eng::AudioPlayer* player = Player()) {
        player->Pause();
    }
}

void AudioSource::UnPause() {
    if (eng::AudioPlayer* player = Player()) {
        player->UnPause();
    }
}

void AudioSource::Stop() {
    if (eng::AudioPlayer* player = Player()) {
        player->Stop();
    }
}

// Unlike the other setters, this one creates the player. Without a backend the flag is still
// stored, and Player() applies it once a player can be made.
void AudioSource::SetMute(bool mute) {
    eng::AudioPlayer* player = Player();  // made with the flag as it stood
    mute_ = mute;
    if (player != nullptr) {
        player->SetMute(mute);
    }
}

void AudioSource::PlayOneShot(const eng::AudioClip& clip, float volumeScale) {
    if (eng::AudioPlayer* player = Player()) {
        player->PlayOneShot(clip, volumeScale);
    }
}

void AudioSource::OnDestroy() {
    // The settings stay, but isPlaying() and isPaused() now report false.
    player_.reset();
}

}  // namespace Tessaro
