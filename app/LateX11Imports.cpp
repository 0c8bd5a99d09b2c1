// The few Xlib functions the window calls to ask whether a window manager runs (see
// platform/sdl/WindowManager.h), each a forward to libX11 opened on the first call (see
// LateLibrary.h). SDL opens libX11 itself when it starts an X11 window, and only then does the
// game call these: a headless run, or a window on another display, never loads it. Only the
// game's own binary is built with these; the tests link libX11 as usual.

#include "app/LateLibrary.h"

// Hidden, as the forwards of LateSdlImports.cpp are: they stand in for Xlib's functions in this
// binary alone.
#pragma GCC visibility push(hidden)
#include <X11/Xlib.h>

namespace {

rimblade::LateLibrary& X11() {
    static rimblade::LateLibrary library("libX11.so.6");
    return library;
}

}  // namespace

extern "C" {

Atom XInternAtom(Display* display, _Xconst char* name, Bool onlyIfExists) {
    RIMBLADE_LATE(X11, XInternAtom);
    return real(display, name, onlyIfExists);
}

int XGetWindowProperty(Display* display, Window window, Atom property, long offset, long length,
                       Bool remove, Atom type, Atom* actualType, int* actualFormat,
                       unsigned long* count, unsigned long* bytesAfter, unsigned char** data) {
    RIMBLADE_LATE(X11, XGetWindowProperty);
    return real(display, window, property, offset, length, remove, type, actualType, actualFormat,
                count, bytesAfter, data);
}

Status XQueryTree(Display* display, Window window, Window* root, Window* parent, Window** children,
                  unsigned int* count) {
    RIMBLADE_LATE(X11, XQueryTree);
    return real(display, window, root, parent, children, count);
}

int XFree(void* data) {
    RIMBLADE_LATE(X11, XFree);
    return real(data);
}

}  // extern "C"

#pragma GCC visibility pop
