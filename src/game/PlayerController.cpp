/*
 * Follows the game manager's state events: Prepare and Playing set the matching player state, and
 * the other states leave it as it was.
 */
#include "src/game/PlayerController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/game/GameManager.h"

eng::Event<PlayerState> PlayerController::PlayerStateChanged;
eng::StaticInstance<PlayerController> PlayerController::instance_;

void PlayerController::Awake() {
    // The newest component wins. The older object goes first, while instance_ still points to it;
    // after the assignment that pointer would lead to this one.
    if (instance_ && instance_.get() != this) {
        DestroyImmediate(instance_->gameObject());
    }
    instance_ = this;
}

void PlayerController::OnEnable() {
    GameManager::GameStateChanged.Subscribe(*this,
                                            [this](GameState state) { OnGameStateChanged(state); });
}

void PlayerController::Start() {
    input_ = engine().Services().Get<eng::Input>();
}

void PlayerController::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
}

void PlayerController::OnDestroy() {
    // A replaced component must not clear the pointer to its successor.
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void PlayerController::Update() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GetGameState() != GameState::Playing) {
        return;
    }
    if (input_ != nullptr && input_->GetKeyDown("O")) {
        PlayerDie();
        game->Revive();
    }
}

void PlayerController::OnGameStateChanged(GameState state) {
    if (state == GameState::Prepare) {
        PlayerPrepare();
    } else if (state == GameState::Playing) {
        PlayerLiving();
    }
}

void PlayerController::SetPlayerState(PlayerState state) {
    if (state != playerState) {
        // Raised before the assignment, so a listener that calls GetPlayerState still gets the old
        // state; the first Prepare raises Die, the initial value.
        PlayerStateChanged.Raise(playerState);
    }
    playerState = state;
}
