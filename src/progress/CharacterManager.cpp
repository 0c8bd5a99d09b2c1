#include "src/progress/CharacterManager.h"

#include "src/progress/GamePrefs.h"

eng::Ref<CharacterManager> CharacterManager::instance_;

void CharacterManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

int CharacterManager::SelectedIndex() const {
    return Tessaro::GamePrefs(*this).GetInt(Selected_Character_Key, 0);
}

void CharacterManager::SetSelectedIndex(int index) {
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    prefs.SetInt(Selected_Character_Key, index);
    prefs.Flush();
}
