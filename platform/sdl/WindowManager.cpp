/*
 * Finds out whether a window manager looks after a given window. SDL supplies the native handles;
 * on X11 the check goes from the window to its root and from there to the window the manager put
 * up for itself. Other systems, and a window SDL gives no handles for, count as managed.
 */
#include "platform/sdl/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(RIMBLADE_HAS_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(RIMBLADE_HAS_X11)
namespace {

// The window the property `check` of `window` names, or 0.
::Window CheckWindow(Display* display, ::Window window, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    // Asks for one item at most and leaves the property in place. Xlib delivers format 32 items as
    // longs, the size of a Window, so the cast below fits on 64-bit systems too.
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = *reinterpret_cast<::Window*>(data);
    }
    // Xlib can hand over a buffer even when the value is refused above, so freeing it does not
    // depend on that test.
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

// An EWMH window manager names a window of its own on the root, which names itself again.
bool X11WindowManagerRuns(Display* display, ::Window window) {
    // True means look up without creating: None says that nobody on this server has used the name,
    // so no manager can have set it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return false;
    }
    if (children != nullptr) {
        XFree(children);
    }
    const ::Window own = CheckWindow(display, root, check);
    return own != 0 && CheckWindow(display, own, check) == own;
}

}  // namespace
#endif

bool WindowManager::Manages(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the structure and fails without it.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11) && defined(RIMBLADE_HAS_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return X11WindowManagerRuns(info.info.x11.display, info.info.x11.window);
    }
#endif
    return true;
}

}  // namespace eng
