#include "src/audio/SoundManager.h"

namespace Tessaro {

eng::Ref<SoundManager> SoundManager::instance_;

void SoundManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    requests_.push_back({Request::Kind::PlaySound, &sound, autoScaleVolume, maxVolumeScale});
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    requests_.push_back({Request::Kind::PlayMusic, &music, loop, 1.0f});
}

void SoundManager::StopMusic() {
    requests_.push_back({Request::Kind::StopMusic, nullptr, false, 1.0f});
}

}  // namespace Tessaro
