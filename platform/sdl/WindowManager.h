#pragma once

struct SDL_Window;

namespace eng {

// Whether a window manager looks after the window's size and place. On X11 without one (a bare
// X server, a kiosk, a virtual display) nothing carries out a fullscreen request: the window
// keeps its size while SDL takes it to be as big as the screen, so the game moves and sizes the
// window itself there.
class WindowManager {
public:
    // True on every system but an X11 display that no EWMH window manager runs.
    static bool Manages(SDL_Window* window);
};

}  // namespace eng
