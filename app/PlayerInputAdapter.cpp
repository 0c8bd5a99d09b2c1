/*
 * Passes the game's pointer and key questions straight to the engine's input service, keeping no
 * state.
 */
#include "app/PlayerInputAdapter.h"

#include "engine/input/Input.h"

namespace rimblade {

bool PlayerInputAdapter::GetPointerDown() const {
    return input_.GetPointerDown();
}

bool PlayerInputAdapter::GetKeyDown(std::string_view key) const {
    return input_.GetKeyDown(key);
}

}  // namespace rimblade
