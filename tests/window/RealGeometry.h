#pragma once

// The window's place and size as the X server has them, whatever SDL takes them to be. Kept apart
// from the tests because Xlib's macros (None, Success ...) clash with GoogleTest's names.

#include <ostream>

struct SDL_Window;

namespace testsupport {

struct Geometry {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.w << "x" << g.h << "+" << g.x << "+" << g.y;
}

// All zero when the window is not an X11 window.
Geometry RealGeometry(SDL_Window* window);

}  // namespace testsupport
