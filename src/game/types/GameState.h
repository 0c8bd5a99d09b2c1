#pragma once

#include <cstdint>
#include <string_view>

// Where one level of the play scene stands.
enum class GameState : std::int32_t {
    Prepare = 0,      // the level is being built or waits for the Play button
    Playing = 1,      // knives can be thrown; the target turns
    Revive = 2,       // a knife has failed; the revive offer is on screen
    GameOver = 3,     // the run has ended
    FinishState = 4,  // every knife of the level is stuck; the target breaks
};

// The state's name as the logs write it ("Prepare", "Playing", ...).
constexpr std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Revive:
            return "Revive";
        case GameState::GameOver:
            return "GameOver";
        case GameState::FinishState:
            return "FinishState";
    }
    return "";
}
