#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"
#include "src/game/types/GameState.h"

namespace eng {
class Input;
}

enum class PlayerState : std::int32_t { Prepare = 0, Living = 1, Die = 2 };

// Mirrors the game state into a player state, and carries the keyboard shortcut O that sends a
// running level into the revive state (for trying the revive screen on a desktop).
class PlayerController : public eng::Cloneable<PlayerController> {
public:
    // Raised with the state being left when the player state changes.
    static eng::Event<PlayerState> PlayerStateChanged;

    static PlayerController* Instance() { return instance_.get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayerPrepare() { SetPlayerState(PlayerState::Prepare); }
    void PlayerLiving() { SetPlayerState(PlayerState::Living); }
    void PlayerDie() { SetPlayerState(PlayerState::Die); }

    PlayerState GetPlayerState() const { return playerState; }

private:
    static eng::StaticInstance<PlayerController> instance_;

    void OnGameStateChanged(GameState state);
    void SetPlayerState(PlayerState state);

    PlayerState playerState = PlayerState::Die;
    const eng::Input* input_ = nullptr;
};
