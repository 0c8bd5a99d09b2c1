#pragma once

// The game's view of the player's input (what the game manager and the player relay read each
// frame), served by the engine's input service.

#include <string_view>

#include "src/game/PlayerInput.h"

namespace eng {
class Input;
}

namespace rimblade {

class PlayerInputAdapter final : public PlayerInput {
public:
    explicit PlayerInputAdapter(const eng::Input& input) : input_(input) {}
    bool GetPointerDown() const override;
    bool GetKeyDown(std::string_view key) const override;

private:
    const eng::Input& input_;
};

}  // namespace rimblade
