#pragma once

// What the window's events mean to the game: the primary pointer goes to the input, the keys
// do what the key map (app/KeyMap.h) says.

namespace eng {
struct WindowEvent;
}  // namespace eng

namespace rimblade {

class GameServices;

void FeedInput(const eng::WindowEvent& event, GameServices& services);

}  // namespace rimblade
