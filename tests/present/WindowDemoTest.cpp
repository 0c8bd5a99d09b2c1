// The demo scene in a real window on a display (the test run gives it a virtual X display):
// clicked through the window's own mouse events, captured by the test and looked at. Skipped
// where there is no display.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/present/CaptureChecks.h"
#include "tests/present/DemoStage.h"
#include "tests/present/TapCounter.h"

namespace eng::demo {
namespace {

class WindowDemo : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        // The test run picks SDL's dummy driver for every suite; this one wants the display.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        window = std::make_unique<SdlWindow>();
        renderer = std::make_unique<SdlRenderer>(window->native());
        stage = std::make_unique<DemoStage>(*renderer, RIMBLADE_ART_DIR);
    }

    void TearDown() override {
        stage.reset();
        renderer.reset();
        window.reset();
        SDL_Quit();  // lets go of the system's display and message-bus connections
    }

    // One frame of the game's window loop: the window's pointer events feed the input.
    void Frame() {
        for (const WindowEvent& event : window->Poll()) {
            switch (event.type) {
                case WindowEventType::PointerDown:
                    stage->input().QueuePointerDown(event.canvas);
                    break;
                case WindowEventType::PointerMove:
                    stage->input().QueuePointerMove(event.canvas);
                    break;
                case WindowEventType::PointerUp:
                    stage->input().QueuePointerUp(event.canvas);
                    break;
                default:
                    break;
            }
        }
        stage->engine().Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // A press or release of the mouse's primary button at a canvas point, as the system sends it.
    void PushClick(bool down, Vec2 canvas) {
        int units = 0;
        int unitsHigh = 0;
        int pixels = 0;
        int pixelsHigh = 0;
        SDL_GetWindowSize(window->native(), &units, &unitsHigh);
        SDL_GetWindowSizeInPixels(window->native(), &pixels, &pixelsHigh);
        const Vec2 at = Letterbox(pixels, pixelsHigh).CanvasToWindow(canvas) *
                        (static_cast<float>(units) / static_cast<float>(pixels));
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window->native());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<DemoStage> stage;
};

TEST_F(WindowDemo, ShowsTheSceneAndTakesAClickThroughTheWindow) {
    Frames(10);
    PushClick(true, stage->ButtonCentre());
    Frames(8);
    EXPECT_EQ(stage->ui().pressedButton(), stage->scene().button);
    EXPECT_EQ(stage->scene().status->text, DemoLayout::kStatusAtStart);
    PushClick(false, stage->ButtonCentre());
    Frames(8);
    EXPECT_EQ(stage->scene().counter->taps(), 1);
    EXPECT_EQ(stage->scene().status->text, "Tapped 1 time");

    const std::string path = CapturePath("window");
    std::remove(path.c_str());
    bool written = false;
    renderer->RequestCapture(path, 1.0f, [&](bool ok, const std::string&) { written = ok; });
    Frame();
    ASSERT_TRUE(written) << renderer->LastError();

    const PngImage png = PngImage::Load(path);
    const PixelRect picture = renderer->Output().Viewport();
    ASSERT_EQ(png.width, static_cast<int>(picture.w));
    ASSERT_EQ(png.height, static_cast<int>(picture.h));
    ExpectDemoContent(png);
}

}  // namespace
}  // namespace eng::demo
