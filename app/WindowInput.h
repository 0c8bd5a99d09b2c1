#pragma once

// What the window's events mean to the game's input: the primary pointer and the keys. F11
// belongs to the window (fullscreen); Escape reaches the game like any key, as the phone's back
// button would.

namespace eng {
class Input;
struct WindowEvent;
}  // namespace eng

namespace rimblade {

void FeedInput(const eng::WindowEvent& event, eng::Input& input);

}  // namespace rimblade
