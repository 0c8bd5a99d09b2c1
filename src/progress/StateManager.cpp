#include "src/progress/StateManager.h"

#include "src/playfield/MyScript.h"
#include "src/progress/GamePrefs.h"

namespace Tessaro {

eng::Event<int> StateManager::StateUpdated;
eng::Event<int> StateManager::HighestStateUpdated;
eng::StaticInstance<StateManager> StateManager::instance_;

void StateManager::Awake() {
    // The first progress of the app wins; the scene's copy must never run its first frame,
    // or it would reset the run in the middle of it.
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void StateManager::Start() {
    ResetState();
}

void StateManager::ResetState() {
    currentState_ = 0;
    highestState_ = GamePrefs(*this).GetInt(HIGHESTSTATE, 0);
    hasNewBestState_ = false;
}

void StateManager::AddState(int amount) {
    currentState_ += amount;
    StateUpdated.Raise(currentState_);
    if (currentState_ > highestState_) {
        UpdateHighState(currentState_);
        hasNewBestState_ = true;
    } else {
        hasNewBestState_ = false;
    }
    // The target's skin follows the level number.
    if (MyScript* skins = MyScript::Instance()) {
        skins->UpdateSprites();
    }
}

void StateManager::UpdateHighState(int newHighState) {
    if (newHighState <= highestState_) {
        return;
    }
    highestState_ = newHighState;
    GamePrefs(*this).SetInt(HIGHESTSTATE, highestState_);
    HighestStateUpdated.Raise(highestState_);
}

}  // namespace Tessaro
