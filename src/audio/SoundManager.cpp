#include "src/audio/SoundManager.h"

#include "engine/core/CloneMap.h"
#include "src/progress/GamePrefs.h"

namespace Tessaro {

eng::Event<bool> SoundManager::MuteStatusChanged;
eng::Event<bool> SoundManager::MusicStatusChanged;
eng::StaticInstance<SoundManager> SoundManager::instance_;

// --- Creation and the first frame ---------------------------------------------------------

void SoundManager::Awake() {
    // The first manager wins for the whole run; a reloaded scene's copy goes at once, so the
    // music of the first one plays on undisturbed.
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    requests_.reserve(kRequestHistory);  // the history's whole storage before the first sound
}

void SoundManager::Start() {
    SetMute(IsMuted());
}

void SoundManager::OnDisable() {
    // Disabling stops every effect routine before it could release its slot; the slots they
    // held would otherwise stay taken for good.
    for (Sound* sound : {&background, &button, &throwKnife, &hitTarget, &hitCoin, &finishState,
                         &bossExplode, &gameOver, &rewarded, &unlock, &tick}) {
        sound->simultaneousPlayCount = 0;
    }
}

void SoundManager::RemapRefs(const eng::CloneMap& map) {
    map.Remap(audioSource);
}

AudioSource& SoundManager::Player() {
    if (!audioSource) {
        audioSource = GetComponent<AudioSource>();
    }
    if (!audioSource) {
        audioSource = &gameObject().AddComponent<AudioSource>();
    }
    return *audioSource;
}

// --- Effects ------------------------------------------------------------------------------

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    Record({Request::Kind::PlaySound, &sound, autoScaleVolume, maxVolumeScale});
    // Run on the manager, which outlives every scene: the slot is released even when whatever
    // asked for the sound is gone by then.
    StartRoutine(CRPlaySound(&sound, autoScaleVolume, maxVolumeScale));
}

eng::Routine SoundManager::CRPlaySound(Sound* sound, bool autoScaleVolume, float maxVolumeScale) {
    if (sound->simultaneousPlayCount >= kMaxSimultaneousCopies || !sound->clip) {
        co_return;
    }
    ++sound->simultaneousPlayCount;
    float volume = maxVolumeScale;
    if (autoScaleVolume && sound->simultaneousPlayCount >= 1) {
        volume /= static_cast<float>(sound->simultaneousPlayCount);
    }
    // Keep the clip alive for the wait even if the scene data swaps it meanwhile.
    const std::shared_ptr<const eng::AudioClip> clip = sound->clip;
    Player().PlayOneShot(*clip, volume);
    co_await eng::WaitForSeconds(kSlotShareOfLength * clip->LengthSeconds());
    --sound->simultaneousPlayCount;
}

// --- Music --------------------------------------------------------------------------------

void SoundManager::PlayMusic(Sound& music, bool loop) {
    Record({Request::Kind::PlayMusic, &music, loop, 1.0f});
    if (IsMusicOff()) {
        return;
    }
    AudioSource& player = Player();
    player.SetClip(music.clip);
    player.SetLoop(loop);
    player.Play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    if (musicState == PlayingState::Playing) {
        Player().Pause();
        musicState = PlayingState::Paused;
    }
}

void SoundManager::ResumeMusic() {
    if (musicState == PlayingState::Paused) {
        Player().UnPause();
        musicState = PlayingState::Playing;
    }
}

void SoundManager::StopMusic() {
    Record({Request::Kind::StopMusic, nullptr, false, 1.0f});
    Player().Stop();
    musicState = PlayingState::Stopped;
}

// --- The switches -------------------------------------------------------------------------

bool SoundManager::IsMuted() const {
    // Only an exact 1 mutes; anything else stored reads as sound on.
    return GamePrefs(*this).GetInt(MUTE_PREF_KEY, UN_MUTED) == MUTED;
}

bool SoundManager::IsMusicOff() const {
    // Only an exact 0 turns the music off; anything else stored reads as music on.
    return GamePrefs(*this).GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

void SoundManager::ToggleMute() {
    const bool wasMuted = IsMuted();
    GamePrefs(*this).SetInt(MUTE_PREF_KEY, wasMuted ? UN_MUTED : MUTED);
    MuteStatusChanged.Raise(!wasMuted);
    SetMute(!wasMuted);
}

void SoundManager::ToggleMusic() {
    // The switch only pauses and resumes: music that was stopped, or never started because it
    // was off, waits for the next PlayMusic.
    if (!IsMusicOff()) {
        GamePrefs(*this).SetInt(MUSIC_PREF_KEY, MUSIC_OFF);
        if (musicState == PlayingState::Playing) {
            PauseMusic();
        }
        MusicStatusChanged.Raise(false);
    } else {
        GamePrefs(*this).SetInt(MUSIC_PREF_KEY, MUSIC_ON);
        if (musicState == PlayingState::Paused) {
            ResumeMusic();
        }
        MusicStatusChanged.Raise(true);
    }
}

void SoundManager::SetMute(bool isMuted) {
    Player().SetMute(isMuted);
}

void SoundManager::Record(const Request& request) {
    if (requests_.size() == kRequestHistory) {
        requests_.erase(requests_.begin());  // a short move; no block taken from the heap
    }
    requests_.push_back(request);
}

}  // namespace Tessaro
