// The ad screens the networks put up: the full-screen advert over the game with its close button
// and a rewarded video's countdown, screens waiting their turn, the banner strip's place, and the
// orientation the banner's layout is decided by.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "platform/headless/RecordingRenderer.h"
#include "src/ads/AdScreen.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiLayout.h"
#include "tests/ads/FakeSdks.h"

namespace {

using ads::AdFormat;
using ads::AdNetwork;

// What a network heard back from one screen, in order.
struct Heard {
    // One list takes the reports of every screen a test opens, so a comparison checks the order
    // between screens as well as within one; the tag tells them apart.
    std::vector<std::string> reports;
    ads::AdScreenReports Reports(const std::string& tag) {
        // The callbacks copy the tag but keep a pointer to this object, so it has to outlive any
        // screen that may still report.
        return {[this, tag] { reports.push_back(tag + " opened"); },
                [this, tag](bool earned) {
                    reports.push_back(tag + (earned ? " closed rewarded" : " closed"));
                },
                [this, tag] { reports.push_back(tag + " clicked"); }};
    }
};

// Runs the ad screens over the real UI layout with a recording renderer and a fixed-step clock.
// Nothing moves until a test runs frames, so what a test sees depends on how many it has run.
class AdScreenTest : public ::testing::Test {
protected:
    // The window size goes to the renderer alone, and a derived fixture passes another to test a
    // different shape. The default is portrait.
    explicit AdScreenTest(int windowWidth = 540, int windowHeight = 960)
        : renderer(windowWidth, windowHeight) {
        engine.Services().Register<eng::IRenderer>(&renderer);
        // The builder runs inside LoadScene below, so `screen` is null until then. The scene owns
        // the object it points to, and destroying that object leaves the pointer dangling.
        engine.RegisterScene("Play", [this](eng::Scene& scene) {
            auto& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
            UiLayout::Build(scene, ui);
            eng::GameObject& keeper = scene.CreateObject("AdManager");
            screen = &AdScreen::Build(scene, keeper);
        });
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and gtest
        // does not allow that in a constructor.
        EXPECT_TRUE(engine.LoadScene("Play"));
        engine.Frame();
    }

    // Runs no frame, so two calls in a row queue the second screen behind the first before either
    // has reported. The id returned is what Close takes.
    ads::AdScreenId Open(AdNetwork network, AdFormat format, float countdown,
                         const std::string& tag) {
        ads::AdScreenRequest request;
        request.network = network;
        request.format = format;
        request.countdownSeconds = countdown;
        return screen->Open(request, heard.Reports(tag));
    }
    // Counts 60 frames to the second. Adding a half rounds to the nearest frame instead of cutting
    // down: 4.9 seconds give 294 frames even if the product falls just under that.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Asks whether a button could be pressed now, without pressing it. The name must belong to an
    // object with a Button, as both pointers are dereferenced.
    eng::PressCheck Press(std::string_view name) {
        eng::GameObject* object = engine.scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return uiSystem.CanPress(*object->GetComponent<eng::Button>());
    }
    // Takes one frame, in which the queued tap is delivered, so countdowns and waiting reports
    // move on by that frame too. A failed check leaves this helper, not the test that called it.
    void Tap(std::string_view name) {
        const eng::PressCheck check = Press(name);
        ASSERT_TRUE(check.pressable) << name << ": " << eng::ToString(check.reason);
        input.QueueTap(check.centre);
        engine.Frame();
    }
    // A missing object reads as empty text, just like an empty label.
    std::string TextOf(std::string_view name) {
        eng::GameObject* object = engine.scene().Find(name);
        return object != nullptr ? object->GetComponent<eng::Text>()->text : "";
    }

    Heard heard;
    AdScreen* screen = nullptr;
    // The renderer and `heard` stand before the engine because members are destroyed in reverse:
    // the engine and its scene go first, while what they refer to still exists.
    eng::RecordingRenderer renderer;
    eng::Engine engine{std::make_unique<eng::FixedStepClock>()};
    eng::Input input{engine};
    eng::RenderSystem render{engine, renderer};
    eng::UiSystem uiSystem{engine};
};

TEST_F(AdScreenTest, TheScreensAreTheEnginesPresenterAndSurviveWithTheirObject) {
    // The fixture registers only the renderer, so it is AdScreen::Build that has to put the
    // screens in the presenter's place.
    EXPECT_EQ(engine.Services().Get<ads::AdPresenter>(), screen);
}

// The game reads the showing advert through AdScreen::Of: it must name the screens only while
// they are the presenter, not after another took their place nor once they are gone.
TEST_F(AdScreenTest, TheScreensAreFoundOnlyWhileTheyAreThePresenter) {
    EXPECT_EQ(AdScreen::Of(engine), screen);
    adstest::FakePresenter other;
    engine.Services().Register<ads::AdPresenter>(&other);
    EXPECT_EQ(AdScreen::Of(engine), nullptr);
    // The screens take their place back before they are destroyed, so the null results below show
    // that their own end clears the registration.
    engine.Services().Register<ads::AdPresenter>(screen);
    EXPECT_EQ(AdScreen::Of(engine), screen);
    engine.scene().DestroyImmediate(screen->gameObject());
    EXPECT_EQ(AdScreen::Of(engine), nullptr);
    EXPECT_EQ(engine.Services().Get<ads::AdPresenter>(), nullptr);
}

TEST_F(AdScreenTest, AnInterstitialCoversTheGameUntilItsCloseButton) {
    // A countdown of zero leaves the countdown label empty, as checked below.
    Open(AdNetwork::Google, AdFormat::Interstitial, 0.0f, "ad");
    EXPECT_TRUE(heard.reports.empty());  // never inside Open
    engine.Frame();
    EXPECT_EQ(heard.reports, std::vector<std::string>{"ad opened"});
    EXPECT_EQ(TextOf("AdTag"), "ADVERTISEMENT");
    EXPECT_EQ(TextOf("AdNetworkTxt"), "GOOGLE  -  INTERSTITIAL");
    EXPECT_EQ(TextOf("AdCountdownTxt"), "");
    // The game's own buttons under it take no press.
    EXPECT_EQ(Press("playBtn").reason, eng::PressBlock::Covered);

    // A tap on the advert's body reports a click and leaves the screen up, so the close button can
    // still be pressed after it.
    Tap("AdBodyBtn");
    Tap("AdCloseBtn");
    EXPECT_EQ(heard.reports, (std::vector<std::string>{"ad opened", "ad clicked", "ad closed"}));
    EXPECT_FALSE(screen->showing());
    EXPECT_TRUE(Press("playBtn").pressable);
}

struct CountdownCase {
    const char* name;
    double watched;  // seconds before the close button
    const char* report;
    const char* text;
    friend void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedCountdownTest : public AdScreenTest,
                              public ::testing::WithParamInterface<CountdownCase> {};

// The reward is earned only by the countdown's end; closing a moment before loses it.
TEST_P(RewardedCountdownTest, TheRewardIsEarnedOnlyWhenTheCountdownCompletes) {
    const CountdownCase& c = GetParam();
    // The label rounds the time left up. After 4.9 of the 5 seconds about 0.1 is left and it still
    // reads 1; 5.05 seconds are 303 frames, three more than the countdown's 300, so small rounding
    // in the steps cannot leave it unfinished.
    Open(AdNetwork::Facebook, AdFormat::Rewarded, 5.0f, "video");
    engine.Frame();
    EXPECT_EQ(TextOf("AdCountdownTxt"), "REWARD IN 5");
    RunSeconds(c.watched);
    EXPECT_EQ(TextOf("AdCountdownTxt"), c.text);
    Tap("AdCloseBtn");
    EXPECT_EQ(heard.reports, (std::vector<std::string>{"video opened", c.report}));
}

INSTANTIATE_TEST_SUITE_P(
    Watched, RewardedCountdownTest,
    ::testing::Values(CountdownCase{"ClosedAtOnce", 0.0, "video closed", "REWARD IN 5"},
                      CountdownCase{"ClosedJustBefore", 4.9, "video closed", "REWARD IN 1"},
                      CountdownCase{"WatchedToTheEnd", 5.05, "video closed rewarded",
                                    "REWARD EARNED"}),
    [](const auto& p) { return std::string(p.param.name); });

// A video nobody watches earns nothing: the countdown stands still while the game is paused
// (the window hidden or in the background).
TEST_F(AdScreenTest, TheCountdownStandsStillWhileTheGameIsPaused) {
    Open(AdNetwork::Veltra, AdFormat::Rewarded, 5.0f, "video");
    engine.Frame();
    engine.SetPaused(true);
    // Eight seconds would outlast the five-second countdown if it ran during the pause.
    RunSeconds(8.0);
    engine.SetPaused(false);
    EXPECT_EQ(TextOf("AdCountdownTxt"), "REWARD IN 5");
    Tap("AdCloseBtn");
    EXPECT_EQ(heard.reports, (std::vector<std::string>{"video opened", "video closed"}));
}

TEST_F(AdScreenTest, AScreenOpenedWhileOneShowsWaitsItsTurn) {
    Open(AdNetwork::Facebook, AdFormat::Interstitial, 0.0f, "first");
    Open(AdNetwork::Veltra, AdFormat::Rewarded, 3.0f, "second");
    // Four seconds are longer than the second screen's three, so a countdown that ran while
    // waiting would have earned its reward by now.
    RunSeconds(4.0);  // the second's countdown has not begun while it waits
    EXPECT_EQ(screen->showing()->network, AdNetwork::Facebook);
    // The showing screen is not counted among those waiting.
    EXPECT_EQ(screen->waiting(), 1u);
    Tap("AdCloseBtn");
    ASSERT_TRUE(screen->showing());
    EXPECT_EQ(screen->showing()->network, AdNetwork::Veltra);
    EXPECT_FALSE(screen->showing()->rewardEarned);
    EXPECT_EQ(TextOf("AdNetworkTxt"), "VELTRA  -  REWARDED VIDEO");
    // The second screen is already showing after the tap, but its opened report comes with a
    // frame.
    engine.Frame();
    EXPECT_EQ(heard.reports,
              (std::vector<std::string>{"first opened", "first closed", "second opened"}));
}

TEST_F(AdScreenTest, ANetworkEndingItsScreenGetsNoReportAndTheNextOneOpens) {
    const ads::AdScreenId first = Open(AdNetwork::Facebook, AdFormat::Rewarded, 5.0f, "first");
    const ads::AdScreenId second = Open(AdNetwork::Google, AdFormat::Interstitial, 0.0f, "second");
    const ads::AdScreenId third = Open(AdNetwork::Veltra, AdFormat::Video, 0.0f, "third");
    engine.Frame();
    screen->Close(second);  // still waiting: it never shows
    screen->Close(first);
    screen->Close(first);  // already gone: ignored
    engine.Frame();
    // Google's screen was next in line, so finding Veltra's here shows that closing a waiting id
    // took it out of the queue.
    EXPECT_EQ(screen->showing()->network, AdNetwork::Veltra);
    screen->Close(third);
    // With nothing showing or waiting, an id that matches no screen is ignored.
    screen->Close(0);
    engine.Frame();
    EXPECT_FALSE(screen->showing());
    EXPECT_EQ(heard.reports, (std::vector<std::string>{"first opened", "third opened"}));
}

// The rectangle of a widget in canvas pixels, as drawn.
eng::UiBox BoxOf(const eng::GameObject& object) {
    const auto* rect = object.GetComponent<eng::UiRect>();
    const eng::Vec2 centre = rect->WorldCenter();
    // The size is used as stored, with no scale or rotation applied.
    const eng::Vec2 half = rect->size * 0.5f;
    return {centre - half, centre + half};
}

TEST_F(AdScreenTest, ABannerAtTheTopLeavesTheHudLabelsClear) {
    ads::AdScreenRequest request;
    request.network = AdNetwork::Facebook;
    request.format = AdFormat::Banner;
    request.spot = ads::BannerSpot::Top;
    const ads::AdScreenId id = screen->Open(request, heard.Reports("banner"));
    engine.Frame();
    EXPECT_EQ(heard.reports, std::vector<std::string>{"banner opened"});
    ASSERT_TRUE(screen->bannerShowing());
    const eng::UiBox strip = BoxOf(*screen->banner);
    EXPECT_FLOAT_EQ(strip.max.y, UiLayout::kCanvasSize.y);
    const UIManager& ui = *UIManager::Instance();
    for (const eng::Text* label : {ui.stateTxt.get(), ui.coinsTxt.get(), ui.bossNameTxt.get()}) {
        const eng::UiBox box = BoxOf(label->gameObject());
        // Canvas y grows upwards, so a label is clear when its top is no higher than the strip's
        // lower edge; touching is allowed.
        EXPECT_LE(box.max.y, strip.min.y) << label->name() << " is under the banner";
    }
    // A full-screen ad goes over the banner; closing it leaves the banner.
    Open(AdNetwork::Google, AdFormat::Interstitial, 0.0f, "ad");
    engine.Frame();
    // Closes the full-screen advert alone; the banner goes by its own id below.
    Tap("AdCloseBtn");
    EXPECT_TRUE(screen->bannerShowing());
    screen->Close(id);
    EXPECT_FALSE(screen->bannerShowing());
    EXPECT_FALSE(screen->banner->activeInHierarchy());
}

TEST_F(AdScreenTest, ACustomSpotPutsTheBannersTopThatFarDown) {
    ads::AdScreenRequest request;
    request.format = AdFormat::Banner;
    request.spot = ads::BannerSpot::Custom;
    request.customY = 100.0f;
    // The strip is placed within Open, so no frame is needed before measuring it. Empty reports
    // are accepted.
    screen->Open(request, {});
    // customY is in points, measured down from the top edge, so it is scaled to canvas pixels and
    // subtracted from the canvas height.
    EXPECT_FLOAT_EQ(BoxOf(*screen->banner).max.y,
                    UiLayout::kCanvasSize.y - 100.0f * AdScreen::kPixelsPerPoint);
    request.spot = ads::BannerSpot::Bottom;
    screen->Open(request, {});  // the newer banner takes the strip
    EXPECT_FLOAT_EQ(BoxOf(*screen->banner).min.y, 0.0f);
}

TEST(AdScreenOrientationTest, PortraitWhileTheWindowIsAtLeastAsTallAsWide) {
    struct Case {
        int width;
        int height;
        ads::ScreenOrientation expected;
    };
    // The square window is the limit that still counts as portrait, and 961 x 960 is one pixel
    // past it.
    const Case cases[] = {
        {540, 960, ads::ScreenOrientation::Portrait},
        {800, 800, ads::ScreenOrientation::Portrait},
        {1920, 1080, ads::ScreenOrientation::Landscape},  // fullscreen on a landscape monitor
        {961, 960, ads::ScreenOrientation::Landscape},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdScreen::OrientationOf(c.width, c.height), c.expected)
            << c.width << "x" << c.height;
    }
}

class LandscapeWindowTest : public AdScreenTest {
protected:
    // The base constructor builds the renderer at this size, so the window is already landscape
    // when the scene loads.
    LandscapeWindowTest() : AdScreenTest(1920, 1080) {}
};

TEST_F(LandscapeWindowTest, TheWindowsShapeDecidesUntilTheRunnerForcesOne) {
    EXPECT_EQ(screen->Orientation(), ads::ScreenOrientation::Landscape);
    // A forced orientation wins over the window's shape until nullopt lifts it; the window itself
    // stays 1920 x 1080 throughout.
    screen->ForceOrientation(ads::ScreenOrientation::Portrait);
    EXPECT_EQ(screen->Orientation(), ads::ScreenOrientation::Portrait);
    screen->ForceOrientation(std::nullopt);
    EXPECT_EQ(screen->Orientation(), ads::ScreenOrientation::Landscape);
}

}  // namespace
