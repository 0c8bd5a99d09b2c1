#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

enum class WindowEventType : std::uint8_t {
    Quit,     // the window was closed or the app asked to end
    Resized,  // new drawable size (Letterbox() has it)
    FocusLost,
    FocusGained,
    Minimised,
    Restored,
    Background,  // the system sent the app to the background
    Foreground,
    PauseChanged,       // `on`: the game should pause (focus lost, minimised or background)
    FullscreenChanged,  // `on`: now fullscreen
    PointerDown,        // the primary pointer, at `canvas`
    PointerMove,        // while held
    PointerUp,
    KeyDown,  // `key`: SDL's key name ("Escape", "Space", "F11", "O"); no repeats
    KeyUp,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    Vec2 canvas;  // pointer events: canvas reference pixels (origin bottom-left, y up)
    bool on = false;
    std::string key;
};

struct SdlWindowOptions {
    std::string title{eng::AppIdentity::kName};
    int width = 540;  // in the system's window units (points on a high-DPI screen)
    int height = 960;
    bool fullscreen = false;
    // Shrinks the window (keeping 9:16) when the screen is too small to show it whole.
    bool fitDisplay = true;
    // Opens out of sight, until Show(): a window that appears only once its first picture is
    // drawn never shows a blank while the game loads.
    bool hidden = false;
};

// The game's window: portrait, resizable, high-DPI aware; the picture is letterboxed into it at
// any shape; it switches fullscreen when asked (the game's key map gives that to F11). The primary
// pointer is the mouse's primary button or the first finger down (the others are ignored until it
// lifts), reported in canvas pixels through the letterbox, so a press on a bar lies outside the
// canvas.
class SdlWindow {
public:
    // Starts SDL's video subsystem and opens the window. Throws RenderError with SDL's reason.
    explicit SdlWindow(const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* native() const { return window_; }

    // Reads every waiting event, after those that the window's own calls raised since the last
    // poll (a switch of fullscreen); the list stays valid until the next call.
    const std::vector<WindowEvent>& Poll();

    bool quitRequested() const { return quit_; }
    // Focus lost, minimised or in the background: the game should wait.
    bool paused() const { return !focused_ || minimised_ || background_; }
    bool focused() const { return focused_; }
    bool minimised() const { return minimised_; }
    bool inBackground() const { return background_; }
    // Brings a window opened hidden into sight (nothing when it is already).
    void Show();
    bool shown() const;
    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    // The drawable size in pixels and the picture's place in it.
    eng::Letterbox Letterbox() const;
    // A position in window units (as mouse events report them) in canvas pixels.
    Vec2 WindowPointToCanvas(float x, float y) const;

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event, bool down);
    void HandleMouseButton(const SDL_Event& event, bool down);
    void HandleFinger(const SDL_Event& event);
    void Emit(WindowEventType type);
    void EmitPointer(WindowEventType type, Vec2 canvas);
    void SetFlag(bool& flag, bool value, WindowEventType whenSet, WindowEventType whenCleared);
    bool EnterFullscreen();
    bool LeaveFullscreen();

    SDL_Window* window_ = nullptr;
    std::vector<WindowEvent> events_;
    std::vector<WindowEvent> raised_;  // raised between polls, for the next one
    std::optional<std::int64_t> primaryFinger_;
    bool mouseHeld_ = false;
    bool quit_ = false;
    bool focused_ = true;  // a window manager that never reports focus leaves the game running
    bool minimised_ = false;
    bool background_ = false;
    // Fullscreen by covering the screen, where no window manager would carry out the request.
    bool covering_ = false;
    // The window's place and size before fullscreen, to come back to.
    struct Placement {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    std::optional<Placement> windowed_;
};

}  // namespace eng
