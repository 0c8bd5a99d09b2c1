/*
 * Looks up the live sound manager at each call and starts or stops its background sound there.
 */
#include "src/game/BackgroundMusic.h"

#include "src/audio/SoundManager.h"

using Tessaro::SoundManager;

void BackgroundMusic::Play() {
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr && sound->background.clip) {
        sound->PlayMusic(sound->background, true);
    }
}

void BackgroundMusic::Stop() {
    SoundManager* sound = SoundManager::Instance();
    // Skipping also keeps the stop out of the request history.
    if (sound != nullptr && sound->background.clip) {
        sound->StopMusic();
    }
}
