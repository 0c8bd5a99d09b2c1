// The real window on a display (the test run gives it a virtual X display): sprites and text
// drawn by the window's renderer, captured and looked at. Skipped where there is no display.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextTexture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/render/PngImage.h"

namespace eng {
namespace {

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        // The test run picks SDL's dummy driver for every suite; this one wants the display.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        window = std::make_unique<SdlWindow>();
        SdlRendererOptions options;
        options.softwareCopies = true;  // as the game's window draws where it has no card
        renderer = std::make_unique<SdlRenderer>(window->native(), options);
    }

    void TearDown() override {
        title.Release();
        renderer.reset();
        window.reset();
        SDL_Quit();  // lets go of the system's display and message-bus connections
    }

    // Disc-like sprite: an opaque square with a lighter centre.
    Sprite MakeSprite() {
        std::vector<std::uint8_t> rgba(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool centre = x > 16 && x < 48 && y > 16 && y < 48;
                std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 64 + x) * 4];
                p[0] = centre ? 240 : 120;
                p[1] = centre ? 200 : 70;
                p[2] = centre ? 120 : 30;
            }
        }
        Sprite s;
        s.texture = renderer->CreateTextureFromPixels(64, 64, rgba);
        s.pixelsPerUnit = 64.0f;
        return s;
    }

    std::string DrawAndCapture(const std::string& name) {
        const Sprite sprite = MakeSprite();
        TextStyle style;
        style.size = 100;
        style.outline = 6;
        const Texture text = title.Update(*renderer, "RIMBLADE", style);
        DrawList list;
        for (int i = 0; i < 6; ++i) {
            SpritePlacement place;
            place.position = Vec2{-2.0f + 0.8f * static_cast<float>(i), 2.0f};
            place.rotation = 15.0f * static_cast<float>(i);
            list.AddSprite(sprite, place);
        }
        list.AddTexture(DrawKind::Text, DrawLayer::UI, text, Vec2{540.0f, 700.0f},
                        Vec2{static_cast<float>(text.width), static_cast<float>(text.height)},
                        Color::White());
        list.Sort();
        const std::string path = ::testing::TempDir() + "rimblade_window_" +
                                 std::to_string(getpid()) + "_" + name + ".png";
        // A few frames, as the game runs, with the capture asked for in the last.
        for (int frame = 0; frame < 3; ++frame) {
            window->Poll();
            if (frame == 2) {
                renderer->RequestCapture(path);
            }
            renderer->BeginFrame(Color{0.08f, 0.08f, 0.2f});
            renderer->Submit(list);
            renderer->EndFrame();
        }
        return path;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    TextTexture title;
};

TEST_F(RealWindow, DrawsSpritesAndTextThatTheCaptureShows) {
    const std::string path = DrawAndCapture("portrait");
    const test::PngImage png = test::PngImage::Load(path);
    const PixelRect picture = renderer->Output().Viewport();
    ASSERT_EQ(png.width, static_cast<int>(picture.w));
    ASSERT_EQ(png.height, static_cast<int>(picture.h));
    EXPECT_GT(png.Colours(), 10u);
    // Text centred at canvas (540, 700): picture row (1920 - 700) / 1920 of the height.
    const int row = static_cast<int>((1920.0f - 700.0f) / 1920.0f * picture.h);
    EXPECT_GT(png.ColoursIn(png.width / 4, row - 10, png.width * 3 / 4, row + 10), 5u);
}

TEST_F(RealWindow, WideWindowLetterboxesThePicture) {
    SDL_SetWindowSize(window->native(), 900, 500);
    for (int i = 0; i < 20 && renderer->Output().WindowWidth() != 900; ++i) {
        window->Poll();
        SDL_Delay(10);
    }
    const Letterbox output = renderer->Output();
    ASSERT_EQ(output.WindowWidth(), 900) << "the display did not resize the window";
    EXPECT_FLOAT_EQ(output.Viewport().h, 500.0f);
    EXPECT_FLOAT_EQ(output.Viewport().x, static_cast<float>((900 - 281) / 2));
    const test::PngImage png = test::PngImage::Load(DrawAndCapture("wide"));
    EXPECT_EQ(png.width, 281);
    EXPECT_EQ(png.height, 500);
    EXPECT_GT(png.Colours(), 10u);
}

}  // namespace
}  // namespace eng
