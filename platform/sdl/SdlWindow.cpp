/*
 * Owns the SDL window and turns SDL's events into WindowEvents, with pointer positions given in
 * canvas coordinates. Poll empties SDL's queue through Handle, which passes each kind to its own
 * handler, and the handlers append to the list that Poll returns. Mouse and touch are merged into
 * one pointer, while the focus, minimised and background flags go through SetFlag so that repeats
 * are dropped and pause changes reported. Fullscreen is switched outside Poll, so its event waits
 * in a second list for the next call.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderError.h"
#include "platform/sdl/WindowManager.h"

namespace eng {

namespace {

// The largest 9:16 size of at most `width` x `height` that fits nine tenths of the screen.
void FitToDisplay(int& width, int& height) {
    // If the first display's bounds cannot be read, the requested size stays as it is.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        return;
    }
    // Only the height is compared and the width follows in proportion: 900 x 1600 on 1000 usable
    // rows becomes 506 x 900. The width has to be computed before height is overwritten.
    const int maxHeight = usable.h * 9 / 10;
    if (height > maxHeight) {
        width = std::max(1, width * maxHeight / height);
        height = maxHeight;
    }
}

}  // namespace

SdlWindow::SdlWindow(const SdlWindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw RenderError(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    int width = std::max(1, options.width);
    int height = std::max(1, options.height);
    if (options.fitDisplay) {
        FitToDisplay(width, height);
    }
    // With high DPI allowed, the window's size in units can differ from its size in pixels, so the
    // code below asks for each separately.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_ == nullptr) {
        // The message is copied before SDL shuts down, which may replace it. The destructor does
        // not run when a constructor throws, so the video subsystem has to be released here.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("cannot open the window: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    events_.reserve(64);
    raised_.reserve(8);
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Show() {
    if (!shown()) {
        SDL_ShowWindow(window_);
    }
}

bool SdlWindow::shown() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

bool SdlWindow::fullscreen() const {
    // covering_ stands for the fullscreen that SDL knows nothing of. The flag test also matches
    // desktop fullscreen, whose value contains this bit.
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
    if (on == fullscreen()) {
        return;
    }
    const bool switched = on ? EnterFullscreen() : LeaveFullscreen();
    if (!switched) {
        SDL_Log("cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    WindowEvent e;
    e.type = WindowEventType::FullscreenChanged;
    e.on = on;
    // This goes to raised_ because events_ is the list the last Poll handed out: a caller may
    // still be walking it, and the next Poll discards what it holds.
    raised_.push_back(e);
}

// Remembers the window's place and size before changing anything, so that LeaveFullscreen can
// restore them. With a window manager the switch is left to SDL; without one the window is moved
// and stretched over its display.
bool SdlWindow::EnterFullscreen() {
    Placement& kept = windowed_.emplace();
    SDL_GetWindowPosition(window_, &kept.x, &kept.y);
    SDL_GetWindowSize(window_, &kept.w, &kept.h);
    if (WindowManager::Manages(window_)) {
        return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    // Nothing would carry out the request: the window covers its screen itself, so its real
    // size is the size the picture is drawn for.
    SDL_Rect screen;
    // The display index is negative on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayBounds(display, &screen) != 0) {
        return false;
    }
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    covering_ = true;
    return true;
}

bool SdlWindow::LeaveFullscreen() {
    // A window that merely covers its screen was never fullscreen for SDL, so SDL is asked only in
    // the other case.
    if (!covering_ && SDL_SetWindowFullscreen(window_, 0) != 0) {
        return false;
    }
    covering_ = false;
    // The window comes back at the size and place it had, whatever the system kept of them.
    if (windowed_) {
        // windowed_ is empty when the window was created fullscreen and has not entered it through
        // EnterFullscreen; SDL's own choice of size then stands.
        SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
        SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    }
    return true;
}

eng::Letterbox SdlWindow::Letterbox() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return eng::Letterbox(w, h);
}

// Takes window units, as SDL's mouse events give them. With a window 400 units and 800 pixels
// wide, x = 100 becomes pixel 200 before the letterbox maps it. A zero size uses a scale of 1
// rather than dividing by zero.
Vec2 SdlWindow::WindowPointToCanvas(float x, float y) const {
    int pointsW = 0;
    int pointsH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    // On a high-DPI screen one window unit is several pixels.
    const float sx = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
    const float sy = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1.0f;
    return eng::Letterbox(pixelsW, pixelsH).WindowToCanvas(Vec2{x * sx, y * sy});
}

const std::vector<WindowEvent>& SdlWindow::Poll() {
    // What happened since the last poll by the window's own calls comes first.
    events_.swap(raised_);
    // After the swap raised_ holds the previous poll's events, which are dropped here while their
    // storage is kept for reuse. The returned list is therefore valid only until the next Poll.
    raised_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    return events_;
}

void SdlWindow::Emit(WindowEventType type) {
    WindowEvent e;
    e.type = type;
    events_.push_back(e);
}

void SdlWindow::EmitPointer(WindowEventType type, Vec2 canvas) {
    WindowEvent e;
    e.type = type;
    e.canvas = canvas;
    events_.push_back(e);
}

// Changes one state flag and reports it only if it really changed. PauseChanged follows the flag's
// own event, and only when the change flips paused(); a second reason to pause adds no second
// PauseChanged.
void SdlWindow::SetFlag(bool& flag, bool value, WindowEventType whenSet,
                        WindowEventType whenCleared) {
    if (flag == value) {
        return;
    }
    // Has to be read before the flag is written, or the comparison below would never see a change.
    const bool wasPaused = paused();
    flag = value;
    Emit(value ? whenSet : whenCleared);
    if (paused() != wasPaused) {
        WindowEvent e;
        e.type = WindowEventType::PauseChanged;
        e.on = paused();
        events_.push_back(e);
    }
}

void SdlWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            Emit(WindowEventType::Quit);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        // Both the "will" and the "did" event set the flag; SetFlag turns the pair into a single
        // Background event.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetFlag(background_, true, WindowEventType::Background, WindowEventType::Foreground);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            SetFlag(background_, false, WindowEventType::Background, WindowEventType::Foreground);
            break;
        case SDL_KEYDOWN:
            HandleKey(event, true);
            break;
        case SDL_KEYUP:
            HandleKey(event, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(event, true);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event, false);
            break;
        // Motion counts only while the left button is held, so hovering produces no events.
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events; SDL's mouse copies of them are left out.
            if (mouseHeld_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                EmitPointer(WindowEventType::PointerMove,
                            WindowPointToCanvas(static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        default:
            break;
    }
}

void SdlWindow::HandleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != SDL_GetWindowID(window_)) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            Emit(WindowEventType::Quit);
            break;
        // SDL sends this for every change of size, including those made by the window's own calls
        // such as SetFullscreen.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Emit(WindowEventType::Resized);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A press held while focus goes never gets its release here.
            mouseHeld_ = false;
            // Forgetting the finger makes HandleFinger ignore its later moves and lift. No
            // PointerUp is emitted for the broken-off press, so receivers have to end it on
            // FocusLost.
            primaryFinger_.reset();
            SetFlag(focused_, false, WindowEventType::FocusGained, WindowEventType::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFlag(focused_, true, WindowEventType::FocusGained, WindowEventType::FocusLost);
            break;
        // A hidden window is treated as minimised, and being shown or maximised counts as
        // restored.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetFlag(minimised_, true, WindowEventType::Minimised, WindowEventType::Restored);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetFlag(minimised_, false, WindowEventType::Minimised, WindowEventType::Restored);
            break;
        default:
            break;
    }
}

void SdlWindow::HandleKey(const SDL_Event& event, bool down) {
    // Auto-repeat is dropped, so holding a key gives one KeyDown.
    if (event.key.repeat != 0) {
        return;
    }
    WindowEvent e;
    e.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    // The name comes from the key code, not the scan code, so it follows the keyboard layout.
    e.key = SDL_GetKeyName(event.key.keysym.sym);
    events_.push_back(std::move(e));
}

void SdlWindow::HandleMouseButton(const SDL_Event& event, bool down) {
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // Drops a release whose press was already cancelled by losing focus, so each PointerUp from
    // the mouse has a PointerDown before it.
    if (down == mouseHeld_) {
        return;
    }
    mouseHeld_ = down;
    EmitPointer(down ? WindowEventType::PointerDown : WindowEventType::PointerUp,
                WindowPointToCanvas(static_cast<float>(event.button.x),
                                    static_cast<float>(event.button.y)));
}

void SdlWindow::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) {
        return;  // SDL's touch copies of mouse events
    }
    const auto finger = static_cast<std::int64_t>(f.fingerId);
    // The first finger down becomes the pointer, and others are ignored until it lifts. An empty
    // primaryFinger_ compares unequal to any finger, so stray moves and lifts are dropped too.
    if (event.type == SDL_FINGERDOWN) {
        if (primaryFinger_) {
            return;
        }
        primaryFinger_ = finger;
    } else if (primaryFinger_ != finger) {
        return;
    }
    // The 0..1 position is scaled straight to pixels, without the unit conversion the mouse needs:
    // 0.5 across 800 pixels is 400.
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    // Finger positions are 0..1 across the window.
    const Vec2 canvas = eng::Letterbox(w, h).WindowToCanvas(
        Vec2{f.x * static_cast<float>(w), f.y * static_cast<float>(h)});
    if (event.type == SDL_FINGERDOWN) {
        EmitPointer(WindowEventType::PointerDown, canvas);
    } else if (event.type == SDL_FINGERMOTION) {
        EmitPointer(WindowEventType::PointerMove, canvas);
    } else {
        // Frees the pointer for the next finger that goes down. A second finger already resting on
        // the screen does not take over; it has to lift and touch again.
        primaryFinger_.reset();
        EmitPointer(WindowEventType::PointerUp, canvas);
    }
}

}  // namespace eng
