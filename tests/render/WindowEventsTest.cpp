// The window's events on SDL's dummy video driver (no display needed): synthetic SDL events in,
// the game's window events out.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlWindow.h"

namespace eng {
namespace {

// Events are pushed onto SDL's own queue and come back translated from the window's Poll. Open
// must come first in each test, since there is no window before it and the helpers ask it for its
// id.
class WindowEvents : public ::testing::Test {
protected:
    void Open(int width, int height) {
        SdlWindowOptions options;
        options.width = width;
        options.height = height;
        // The expected canvas positions are worked out from exactly the size asked for, so it must
        // not be fitted to the display.
        options.fitDisplay = false;
        window = std::make_unique<SdlWindow>(options);
        window->Poll();  // whatever the driver says on opening
    }
    // SDL_PushEvent copies the event into the queue, so the address of a parameter is enough.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void PushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->native());
        e.window.event = what;
        Push(e);
    }
    void PushButton(bool down, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window->native());
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void PushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->native());
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, where mouse
    // positions are in pixels.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void PushKey(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window->native());
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    // Polling empties the queue, so each call gives only the events since the last Poll.
    std::vector<WindowEventType> Types() {
        std::vector<WindowEventType> types;
        for (const WindowEvent& e : window->Poll()) {
            types.push_back(e.type);
        }
        return types;
    }

    std::unique_ptr<SdlWindow> window;
};

// The canvas is 1080 x 1920 with y upwards, so in a 540 x 960 window each pixel is two canvas
// units: (270, 480) becomes (540, 960), and the bottom edge, y 960, becomes 0.
TEST_F(WindowEvents, PrimaryButtonIsThePointerInCanvasPixels) {
    Open(540, 960);
    PushButton(true, SDL_BUTTON_RIGHT, 10, 10);  // not the primary button
    PushButton(true, SDL_BUTTON_LEFT, 270, 480);
    PushMotion(270, 960);
    PushButton(false, SDL_BUTTON_LEFT, 0, 0);
    PushMotion(10, 10);  // not held: no move
    const std::vector<WindowEvent> events = window->Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
    EXPECT_NEAR(events[0].canvas.x, 540.0f, 0.01f);
    EXPECT_NEAR(events[0].canvas.y, 960.0f, 0.01f);
    EXPECT_EQ(events[1].type, WindowEventType::PointerMove);
    EXPECT_NEAR(events[1].canvas.y, 0.0f, 0.01f);
    EXPECT_EQ(events[2].type, WindowEventType::PointerUp);
    EXPECT_NEAR(events[2].canvas.y, 1920.0f, 0.01f);  // the window's top-left corner
}

// At 1080 pixels high the picture is 607.5 wide, leaving bars of about 656 pixels at each side. A
// press at x 100 is on the left bar and gets a negative canvas x instead of being dropped or
// clamped. The release at x 960 is the middle, 540; its wider tolerance leaves room for a picture
// placed on whole pixels.
TEST_F(WindowEvents, PressOnABarLiesOutsideTheCanvas) {
    Open(1920, 1080);
    PushButton(true, SDL_BUTTON_LEFT, 100, 540);
    PushButton(false, SDL_BUTTON_LEFT, 960, 1080);
    const std::vector<WindowEvent> events = window->Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_LT(events[0].canvas.x, 0.0f);
    EXPECT_NEAR(events[1].canvas.x, 540.0f, 1.0f);  // viewport (0.5, 0)
    EXPECT_NEAR(events[1].canvas.y, 0.0f, 0.01f);
}

// Finger 7 holds the pointer until it lifts, so both the press and the lift of finger 8 in between
// give no event. Once 7 is up, the same finger 8 can become the pointer.
TEST_F(WindowEvents, FirstFingerIsThePrimaryPointer) {
    Open(540, 960);
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 1.0f);
    PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // second finger: ignored
    PushFinger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 8, 0.0f, 0.0f);  // now the first finger down again
    const std::vector<WindowEvent> events = window->Poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
    EXPECT_NEAR(events[0].canvas.x, 540.0f, 0.01f);
    EXPECT_NEAR(events[0].canvas.y, 0.0f, 0.01f);
    EXPECT_EQ(events[1].type, WindowEventType::PointerMove);
    EXPECT_EQ(events[2].type, WindowEventType::PointerUp);
    EXPECT_EQ(events[3].type, WindowEventType::PointerDown);
    EXPECT_NEAR(events[3].canvas.y, 1920.0f, 0.01f);
}

// Lost focus, minimising and background each hold the pause on their own. PauseChanged comes only
// when the overall state flips, not with each cause.
TEST_F(WindowEvents, PausesWhileUnfocusedMinimisedOrInBackground) {
    Open(540, 960);
    EXPECT_FALSE(window->paused());
    using T = WindowEventType;
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Types(), (std::vector<T>{T::FocusLost, T::PauseChanged}));
    EXPECT_TRUE(window->paused());
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Focus is back but the window is still minimised, so no PauseChanged follows.
    EXPECT_EQ(Types(), (std::vector<T>{T::Minimised, T::FocusGained}));
    EXPECT_TRUE(window->paused());  // still minimised
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    const std::vector<WindowEvent> restored = window->Poll();
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[1].type, T::PauseChanged);
    EXPECT_FALSE(restored[1].on);

    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    background.type = SDL_APP_DIDENTERBACKGROUND;
    Push(background);
    // SDL announces the background in two steps, and the pair must give a single Background event.
    EXPECT_EQ(Types(), (std::vector<T>{T::Background, T::PauseChanged}));
    background.type = SDL_APP_DIDENTERFOREGROUND;
    Push(background);
    EXPECT_EQ(Types(), (std::vector<T>{T::Foreground, T::PauseChanged}));
    EXPECT_FALSE(window->paused());
}

// The release after the focus loss gives no PointerUp, so code that tracks a press has to end it
// on FocusLost.
TEST_F(WindowEvents, FocusLostLetsGoOfTheHeldPointer) {
    Open(540, 960);
    PushButton(true, SDL_BUTTON_LEFT, 10, 10);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushButton(false, SDL_BUTTON_LEFT, 10, 10);
    using T = WindowEventType;
    EXPECT_EQ(Types(), (std::vector<T>{T::PointerDown, T::FocusLost, T::PauseChanged}));
}

// Keys are reported by name, and the letter key SDLK_o comes out as the capital "O".
TEST_F(WindowEvents, KeysCloseAndFullscreen) {
    Open(540, 960);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_ESCAPE, true);  // held: no repeats
    PushKey(SDLK_o);
    const std::vector<WindowEvent> keys = window->Poll();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, "Escape");
    EXPECT_EQ(keys[1].key, "O");

    // F11 is a key like the others (the game's key map gives it the fullscreen switch).
    PushKey(SDLK_F11);
    const std::vector<WindowEvent> f11 = window->Poll();
    ASSERT_EQ(f11.size(), 1u);
    EXPECT_EQ(f11.back().key, "F11");
    // Pressing F11 only reports the key; the window changes mode when ToggleFullscreen is called.
    EXPECT_FALSE(window->fullscreen());
    window->ToggleFullscreen();
    const std::vector<WindowEvent> switched = window->Poll();
    ASSERT_FALSE(switched.empty());
    // The video driver may refuse fullscreen, so either outcome passes as long as the first event
    // agrees with the window's state. Some event must come in both cases.
    EXPECT_EQ(window->fullscreen(), switched.front().type == WindowEventType::FullscreenChanged);

    EXPECT_FALSE(window->quitRequested());
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    const std::vector<WindowEventType> closing = Types();  // after a resize from fullscreen
    ASSERT_FALSE(closing.empty());
    EXPECT_EQ(closing.back(), WindowEventType::Quit);
    EXPECT_TRUE(window->quitRequested());
}

}  // namespace
}  // namespace eng
