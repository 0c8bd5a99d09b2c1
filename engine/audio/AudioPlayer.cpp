#include "engine/audio/AudioPlayer.h"

#include <utility>

namespace eng {
AudioPlayer::AudioPlayer(IAudioBackend& backend) : backend_(backend) {}

AudioPlayer::~AudioPlayer() {
    // A player that goes away takes its music with it; its one-shots play out.
    if (clip_) {
        backend_.StopMusic();
    }
}

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    if (clip_) {
        backend_.StopMusic();
    }
    clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    backend_.SetMusicVolume(volume_);
}

void AudioPlayer::Play() {
    if (!clip_) {
        return;
    }
    backend_.SetMusicVolume(volume_);
    backend_.PlayMusic(clip_, loop_);
}

void AudioPlayer::Pause() {
    if (backend_.GetMusicState() == MusicState::Playing) {
        backend_.PauseMusic();
    }
}

void AudioPlayer::UnPause() {
    if (backend_.GetMusicState() == MusicState::Paused) {
        backend_.ResumeMusic();
    }
}

void AudioPlayer::Stop() {
    backend_.StopMusic();
}

bool AudioPlayer::IsPlaying() const {
    return backend_.GetMusicState() == MusicState::Playing;
}

bool AudioPlayer::IsPaused() const {
    return backend_.GetMusicState() == MusicState::Paused;
}

double AudioPlayer::Time() const {
    return backend_.MusicPosition();
}

void AudioPlayer::SetMute(bool mute) {
    mute_ = mute;
    backend_.SetMuted(mute);
}

void AudioPlayer::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // Nothing comes back: a one-shot dropped for want of a channel is simply not heard.
    (void)backend_.PlayOneShot(clip, ClampVolume(volume_ * volumeScale));
}

}  // namespace eng
