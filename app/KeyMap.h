#pragma once

// The desktop's keys, in one table: what each key of the keyboard does in the game. The window
// and the headless runner's `key` command both go through it, and the README's key table says
// the same.
//
//   Space, Return, Keypad Enter  throw: a tap on the play field, where no button is
//   Escape, AC Back              the phone's back key: the game sees it as the key "Escape"
//   F11                          fullscreen on and off (the window's own; the game never sees it)
//   any other key (O ...)        reaches the game by its own name
//
// Key names are SDL's (SDL_GetKeyName), in any case.

#include <array>
#include <string_view>

#include "engine/input/Input.h"

namespace rimblade {

enum class KeyAction {
    Throw,       // a tap on the play field
    Back,        // the phone's back key
    Fullscreen,  // the window switches fullscreen
    Game,        // the key itself, for the game's own shortcuts
};

struct KeyBinding {
    std::string_view key;
    KeyAction action;
};

// The name under which the game reads the back key.
inline constexpr std::string_view kBackKeyName = eng::Input::kBackKey;

inline constexpr std::array<KeyBinding, 6> kKeyMap{{
    {"Space", KeyAction::Throw},
    {"Return", KeyAction::Throw},
    {"Keypad Enter", KeyAction::Throw},
    {"Escape", KeyAction::Back},
    {"AC Back", KeyAction::Back},
    {"F11", KeyAction::Fullscreen},
}};

// What the key does: its row of the key map, or Game for a key the map does not name.
KeyAction KeyActionOf(std::string_view keyName);

}  // namespace rimblade
