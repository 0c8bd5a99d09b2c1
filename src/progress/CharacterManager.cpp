#include "src/progress/CharacterManager.h"

#include "src/progress/GamePrefs.h"

eng::StaticInstance<CharacterManager> CharacterManager::instance_;

void CharacterManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    // The cells are templates of the scene that brought the manager; without this they would
    // go with that scene and the next level's knives would find no skin.
    for (const eng::Ref<eng::GameObject>& cell : characters) {
        if (cell) {
            DontDestroyOnLoad(*cell);
        }
    }
}

int CharacterManager::SelectedIndex() const {
    const int stored = Tessaro::GamePrefs(*this).GetInt(Selected_Character_Key, 0);
    if (stored < 0) {
        return 0;
    }
    // Without a list there is nothing to check against; the readers bound it themselves.
    if (!characters.empty() && stored >= static_cast<int>(characters.size())) {
        return 0;
    }
    return stored;
}

void CharacterManager::SetSelectedIndex(int index) {
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    prefs.SetInt(Selected_Character_Key, index);
    prefs.Flush();
}
