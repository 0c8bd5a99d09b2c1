// The game's own services in a real window on a display: the title form, a level in play, the
// revive offer, the game-over form and a boss level, reached through the window's mouse and key
// events as a player would, each captured to /tmp/window-*.png and looked at. Skipped where
// there is no display.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/WindowInput.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Letterbox.h"
#include "platform/sdl/SdlWindow.h"
#include "src/ads/sim/SimulatedAds.h"
#include "src/game/GameManager.h"
#include "src/progress/StateManager.h"
#include "tests/render/PngImage.h"
#include "tests/support/TempFolder.h"
#include "tests/window/RealGeometry.h"

namespace {

using eng::test::PngImage;
using eng::test::Rgba;

// Game seconds given to anything the test waits for.
constexpr double kPatience = 30.0;
// The window presents in step with the display, so the test's frames are long ones (the engine
// still steps its physics every 0.02 s).
constexpr double kFrameSeconds = 1.0 / 30.0;

// A part of the picture in fractions of its width and height, from the top-left corner.
struct Area {
    float x0, y0, x1, y1;
};

// Pixels in `area` that `match` accepts.
int CountIn(const PngImage& png, Area area, const std::function<bool(Rgba)>& match) {
    int n = 0;
    for (int y = static_cast<int>(area.y0 * static_cast<float>(png.height));
         y < static_cast<int>(area.y1 * static_cast<float>(png.height)); ++y) {
        for (int x = static_cast<int>(area.x0 * static_cast<float>(png.width));
             x < static_cast<int>(area.x1 * static_cast<float>(png.width)); ++x) {
            n += match(png.At(x, y)) ? 1 : 0;
        }
    }
    return n;
}

bool Gold(Rgba c) {
    return c.r > 200 && c.g > 160 && c.b < 120;
}
bool Green(Rgba c) {
    return c.g > 150 && c.r < 150 && c.b < 150;
}
bool Card(Rgba c) {
    return c.r > 225 && c.g > 225 && c.b > 210;
}
bool Warm(Rgba c) {
    return c.r > 150 && c.r > c.b + 60;
}
bool Red(Rgba c) {
    return c.r > 200 && c.g < 140 && c.b < 120;
}

class WindowScreens : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        // The test run picks SDL's dummy driver for every suite; this one wants the display.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        game = std::make_unique<rimblade::GameServices>(
            rimblade::AppMode::Window, folder.Path(),
            std::make_unique<eng::FixedStepClock>(kFrameSeconds));
        game->SetAdOptions(adsMode, false, 1);
        std::vector<std::string> errors;
        ASSERT_TRUE(game->RegisterGameScenes(errors)) << errors.front();
        ASSERT_TRUE(game->engine().LoadScene("Gameplay"));
    }

    void TearDown() override {
        game.reset();
        SDL_Quit();  // lets go of the system's display and message-bus connections
    }

    // One frame of the game's window loop: the window's events feed the input.
    void Frame() {
        for (const eng::WindowEvent& event : game->window()->Poll()) {
            rimblade::FeedInput(event, *game);
        }
        game->engine().Frame();
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5); ++i) {
            Frame();
        }
    }
    // Runs frames until `done` holds; false when it still does not after kPatience.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(kPatience / kFrameSeconds); ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    // The mouse's primary button at a canvas point, as the system sends it.
    void PushMouse(bool down, eng::Vec2 canvas) {
        SDL_Window* native = game->window()->native();
        int units = 0;
        int unitsHigh = 0;
        int pixels = 0;
        int pixelsHigh = 0;
        SDL_GetWindowSize(native, &units, &unitsHigh);
        SDL_GetWindowSizeInPixels(native, &pixels, &pixelsHigh);
        const eng::Vec2 at = eng::Letterbox(pixels, pixelsHigh).CanvasToWindow(canvas) *
                             (static_cast<float>(units) / static_cast<float>(pixels));
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(native);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
    }
    void Tap(eng::Vec2 canvas) {
        PushMouse(true, canvas);
        Frame();
        PushMouse(false, canvas);
        Frame();
    }
    void PushKey(bool down, SDL_Keycode key) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(game->window()->native());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }

    // A key pressed and let go, as the system sends it.
    void PressKey(SDL_Keycode key) {
        PushKey(true, key);
        Frame();
        PushKey(false, key);
        Frame();
    }

    // Whether the named button is shown and can be pressed now.
    bool Clickable(const char* name) {
        eng::GameObject* object = game->engine().scene().Find(name);
        if (object == nullptr || !object->activeInHierarchy()) {
            return false;
        }
        const rimblade::ButtonReach reach = game->ReachButton(*object);
        return reach.hasButton && reach.blockedBy.empty();
    }
    // Waits until the named button can be pressed, then clicks it through the window.
    void Click(const char* name) {
        ASSERT_TRUE(RunUntil([&] { return Clickable(name); })) << name << " never came";
        Tap(game->ReachButton(*game->engine().scene().Find(name)).centre);
    }
    bool InState(GameState state) {
        const GameManager* manager = GameManager::Instance();
        return manager != nullptr && manager->GetGameState() == state;
    }

    // Captures the window to /tmp/window-NAME.png and reads it back.
    PngImage Shot(const std::string& name) {
        const std::string path = "/tmp/window-" + name + ".png";
        std::remove(path.c_str());
        bool written = false;
        game->renderer().RequestCapture(path, 1.0f,
                                        [&](bool ok, const std::string&) { written = ok; });
        Frame();
        EXPECT_TRUE(written) << path << ": " << game->renderer().LastError();
        PngImage png = PngImage::Load(path);
        // A finished screen, not a cleared one: the background's gradient and stars, art and
        // outlined text give it thousands of colours.
        EXPECT_GT(png.Colours(), 2000u) << path;
        return png;
    }

    // Throws only while a stuck knife is in the way, so that the run fails.
    void ThrowIntoAKnife() {
        Tap(game->FreeTapPoint());  // the first knife finds the target bare
        const bool failed = RunUntil([&] {
            if (!InState(GameState::Playing)) {
                return true;
            }
            if (game->ReadyToThrow() && !game->ThrowPathClear()) {
                Tap(game->FreeTapPoint());
            }
            return false;
        });
        ASSERT_TRUE(failed);
    }

    testsupport::TempFolder folder{"rimblade-window"};
    std::unique_ptr<rimblade::GameServices> game;
    rimblade::AdsMode adsMode = rimblade::AdsMode::Off;
};

// The ad networks doing what the test tells them.
class WindowAdScreens : public WindowScreens {
protected:
    WindowAdScreens() { adsMode = rimblade::AdsMode::Manual; }
    void Raise(ads::AdNetwork network, ads::AdFormat format, const char* event) {
        ASSERT_EQ(game->simulatedAds()->Raise(network, format, event, ""), "");
        Frame();
    }
};

bool Dark(Rgba c) {
    return c.r < 40 && c.g < 40 && c.b < 60;
}

// The banner along the top, a rewarded video from the revive screen and an interstitial at
// the game over, each in the window and looked at.
TEST_F(WindowAdScreens, TheBannerTheRewardedVideoAndTheInterstitialShowInTheWindow) {
    Click("playBtn");
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::Playing); }));
    Raise(ads::AdNetwork::Facebook, ads::AdFormat::Banner, "loaded");
    RunSeconds(1.2);
    const PngImage banner = Shot("ad-banner");
    EXPECT_GT(CountIn(banner, {0.0f, 0.0f, 0.1f, 0.03f}, Gold), 100) << "the banner's AD badge";
    EXPECT_GT(CountIn(banner, {0.25f, 0.035f, 0.65f, 0.1f},
                      [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }),
              500)
        << "the level label under the banner";

    Raise(ads::AdNetwork::Veltra, ads::AdFormat::Rewarded, "ready");
    Raise(ads::AdNetwork::Facebook, ads::AdFormat::Interstitial, "loaded");
    ThrowIntoAKnife();
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::Revive); }));
    Click("ReviveBtn");
    ASSERT_TRUE(RunUntil([&] { return Clickable("AdCloseBtn"); }));
    RunSeconds(1.0);
    const PngImage rewarded = Shot("ad-rewarded");
    EXPECT_GT(CountIn(rewarded, {0.15f, 0.03f, 0.7f, 0.1f}, Gold), 2000) << "ADVERTISEMENT";
    EXPECT_GT(CountIn(rewarded, {0.25f, 0.8f, 0.75f, 0.86f}, Gold), 300) << "the countdown";
    EXPECT_GT(CountIn(rewarded, {0.0f, 0.9f, 1.0f, 1.0f}, Dark), 20000) << "the game is covered";
    RunSeconds(5.0);
    Click("AdCloseBtn");
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::Playing); }));
    EXPECT_TRUE(GameManager::Instance()->IsRevived());

    RunSeconds(1.2);
    ThrowIntoAKnife();
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::GameOver); }));
    ASSERT_TRUE(RunUntil([&] { return Clickable("AdCloseBtn"); }));
    RunSeconds(1.0);
    EXPECT_FALSE(Clickable("restartBtn")) << "the advert covers the game-over form";
    const PngImage interstitial = Shot("ad-interstitial");
    EXPECT_GT(CountIn(interstitial, {0.15f, 0.03f, 0.7f, 0.1f}, Gold), 2000) << "ADVERTISEMENT";
    EXPECT_GT(CountIn(interstitial, {0.25f, 0.68f, 0.75f, 0.76f}, Green), 3000) << "the advert";
    Click("AdCloseBtn");
    ASSERT_TRUE(RunUntil([&] { return Clickable("restartBtn"); }));
}

// The knife shop in the window: the title form's shop button, the first knife on the pedestal,
// a locked knife's silhouette with its price and unlock button, a purchase, and Escape back to
// the play scene.
TEST_F(WindowScreens, TheShopShowsItsKnivesAndTakesThePlayerBack) {
    Click("CharacterBtn");
    ASSERT_TRUE(RunUntil([&] { return game->engine().activeSceneName() == "Character"; }));
    RunSeconds(0.5);
    const PngImage opened = Shot("shop-unlocked");
    EXPECT_GT(CountIn(opened, {0.3f, 0.0f, 0.7f, 0.08f}, Gold), 1500) << "the title";
    EXPECT_GT(CountIn(opened, {0.05f, 0.58f, 0.3f, 0.72f}, Gold), 1500) << "the selected cell";
    EXPECT_TRUE(Clickable("SelectBtn"));
    EXPECT_FALSE(Clickable("UnlockBtn"));

    Click("Cell1");
    RunSeconds(0.3);
    const auto dark = [](Rgba c) { return c.r < 30 && c.g < 30 && c.b < 40; };
    const PngImage locked = Shot("shop-locked");
    EXPECT_GT(CountIn(locked, {0.4f, 0.08f, 0.6f, 0.35f}, dark), 3000) << "the silhouette";
    EXPECT_GT(CountIn(locked, {0.38f, 0.41f, 0.68f, 0.48f}, Gold), 400) << "the price";
    EXPECT_GT(CountIn(locked, {0.3f, 0.49f, 0.7f, 0.58f}, Green), 3000) << "the unlock button";

    Click("UnlockBtn");
    RunSeconds(0.1);
    const PngImage bought = Shot("shop-bought");
    EXPECT_GT(CountIn(bought, {0.1f, 0.1f, 0.9f, 0.45f}, Gold), 100) << "the burst";
    EXPECT_TRUE(Clickable("SelectBtn"));

    PushKey(true, SDLK_ESCAPE);
    Frame();
    PushKey(false, SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return game->engine().activeSceneName() == "Gameplay"; }));
}

// The desktop's keys through the window's own key events: Escape closes the settings column and
// takes the shop back to the play scene; Space throws the knife in the throw position.
TEST_F(WindowScreens, SpaceThrowsAndEscapeGoesBack) {
    Click("SettingBtn");
    ASSERT_TRUE(RunUntil([&] { return Clickable("soundOnBtn"); }));
    PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return Clickable("SettingBtn") && !Clickable("soundOnBtn"); }))
        << "the settings column is still open";

    Click("CharacterBtn");
    ASSERT_TRUE(RunUntil([&] { return game->engine().activeSceneName() == "Character"; }));
    RunSeconds(0.2);
    PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return game->engine().activeSceneName() == "Gameplay"; }))
        << "the shop stayed";

    Click("playBtn");
    ASSERT_TRUE(RunUntil([&] { return game->ReadyToThrow(); }));
    const int knives = GameManager::Instance()->knifeCount;
    PressKey(SDLK_SPACE);
    EXPECT_EQ(GameManager::Instance()->knifeCount, knives - 1) << "no knife thrown";
}

// F11 on a display that no window manager runs (the test's virtual display): the window covers
// the screen with the picture drawn for its real size, and F11 again brings back the window as
// it was.
TEST_F(WindowScreens, FullscreenFillsTheScreenWholeAndComesBack) {
    SDL_Window* native = game->window()->native();
    ASSERT_TRUE(RunUntil([&] { return Clickable("playBtn"); }));
    using testsupport::Geometry;
    using testsupport::RealGeometry;
    const Geometry windowed = RealGeometry(native);
    ASSERT_GT(windowed.w, 0) << "not an X11 window";
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(native), &screen), 0);

    const auto drawnFor = [&] {
        const eng::Letterbox output = game->renderer().Output();
        return Geometry{0, 0, output.WindowWidth(), output.WindowHeight()};
    };
    PressKey(SDLK_F11);
    RunSeconds(0.3);
    EXPECT_TRUE(game->window()->fullscreen());
    const Geometry covering = RealGeometry(native);
    EXPECT_EQ(covering, (Geometry{screen.x, screen.y, screen.w, screen.h}));
    EXPECT_EQ(drawnFor(), (Geometry{0, 0, covering.w, covering.h})) << "the picture is cut";
    // The picture (the letterbox's bars left out) as tall as the screen, the game's name across
    // its top.
    const PngImage full = Shot("fullscreen");
    EXPECT_EQ(full.height, covering.h);
    EXPECT_GT(CountIn(full, {0.1f, 0.08f, 0.9f, 0.2f}, Gold), 2000) << "the game's name";

    PressKey(SDLK_F11);
    RunSeconds(0.3);
    EXPECT_FALSE(game->window()->fullscreen());
    EXPECT_EQ(RealGeometry(native), windowed);
    EXPECT_EQ(drawnFor(), (Geometry{0, 0, windowed.w, windowed.h}));
    const PngImage back = Shot("windowed");
    EXPECT_EQ(back.height, windowed.h);
    EXPECT_GT(CountIn(back, {0.1f, 0.08f, 0.9f, 0.2f}, Gold), 2000) << "the game's name";
}

TEST_F(WindowScreens, EveryScreenShowsItsWidgetsInTheWindow) {
    // Out of sight while the game loads, in sight from its first picture on.
    EXPECT_FALSE(game->window()->shown()) << "a blank window while the game loads";
    Frame();
    EXPECT_TRUE(game->window()->shown());
    // The title form, once the services column has come in.
    ASSERT_TRUE(RunUntil([&] { return Clickable("playBtn"); }));
    RunSeconds(3.5);
    const PngImage title = Shot("title");
    EXPECT_GT(CountIn(title, {0.1f, 0.08f, 0.9f, 0.2f}, Gold), 2000) << "the game's name";
    EXPECT_GT(CountIn(title, {0.3f, 0.3f, 0.7f, 0.6f}, Warm), 3000) << "the target emblem";
    EXPECT_GT(CountIn(title, {0.35f, 0.68f, 0.65f, 0.82f}, Green), 2000) << "the play button";
    EXPECT_TRUE(Clickable("CharacterBtn"));
    EXPECT_FALSE(Clickable("soundOnBtn")) << "the settings stay closed";

    Click("playBtn");
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::Playing); }));
    RunSeconds(1.2);
    const PngImage level = Shot("level");
    EXPECT_GT(CountIn(level, {0.25f, 0.1f, 0.75f, 0.45f}, Warm), 8000) << "the target";
    EXPECT_GT(CountIn(level, {0.75f, 0.0f, 1.0f, 0.08f}, Gold), 150) << "the coins";

    ThrowIntoAKnife();
    ASSERT_TRUE(
        RunUntil([&] { return InState(GameState::Revive) || InState(GameState::GameOver); }));
    bool offered = false;
    auto lookAtTheOffer = [&] {
        ASSERT_TRUE(RunUntil([&] { return Clickable("SkipBtn"); }));
        const PngImage revive = Shot("revive");
        EXPECT_GT(CountIn(revive, {0.35f, 0.35f, 0.65f, 0.5f}, Green), 3000) << "the revive button";
        offered = true;
        Click("SkipBtn");
    };
    if (InState(GameState::Revive)) {
        lookAtTheOffer();
    }

    ASSERT_TRUE(RunUntil([&] { return Clickable("restartBtn"); }));
    RunSeconds(3.5);
    const PngImage over = Shot("over");
    EXPECT_GT(CountIn(over, {0.3f, 0.2f, 0.7f, 0.65f}, Card), 3000) << "the picture's card";
    EXPECT_GT(CountIn(over, {0.38f, 0.68f, 0.62f, 0.8f}, Green), 2000) << "the restart button";
    for (const char* name : {"shareBtn", "cycleAdBtn", "colorAdBtn"}) {
        EXPECT_TRUE(Clickable(name)) << name;
    }
    // Pressable only while a reward is due; shown either way.
    const eng::GameObject* daily = game->engine().scene().Find("dailyRewardBtn");
    EXPECT_TRUE(daily != nullptr && daily->activeInHierarchy());

    if (!offered) {
        // No video was ready at the failure: the relay's shortcut brings the offer.
        Click("restartBtn");
        ASSERT_TRUE(RunUntil([&] { return InState(GameState::Playing); }));
        RunSeconds(1.2);
        PushKey(true, SDLK_o);
        Frame();
        PushKey(false, SDLK_o);
        lookAtTheOffer();
        ASSERT_TRUE(RunUntil([&] { return Clickable("restartBtn"); }));
    }

    // The next run starts at a boss.
    game->prefs().SetInt("BOSS_SAVED_STATE", 5);
    Tessaro::StateManager::Instance()->AddState(5);
    Click("restartBtn");
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::Playing); }));
    ASSERT_TRUE(game->IsBoss());
    RunSeconds(1.5);
    const PngImage boss = Shot("boss");
    EXPECT_GT(CountIn(boss, {0.1f, 0.0f, 0.9f, 0.1f}, Red), 500) << "the boss's name";
}

}  // namespace
