/*
 * Finds the X11 window behind an SDL window and asks the server for its size and its place on the
 * root window.
 */
#include "tests/window/RealGeometry.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace testsupport {

Geometry RealGeometry(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version first and refuses the call without it.
    SDL_VERSION(&info.version);
    Geometry g;
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return g;
    }
    Display* display = info.info.x11.display;
    // Waits until the server has handled earlier requests, such as a resize.
    XSync(display, False);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) {
        return g;
    }
    ::Window child = 0;
    XTranslateCoordinates(display, info.info.x11.window, attributes.root, 0, 0, &g.x, &g.y, &child);
    g.w = attributes.width;
    g.h = attributes.height;
    return g;
}

}  // namespace testsupport
