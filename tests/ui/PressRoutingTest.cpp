/*
 * Checks which button a tap reaches, when it counts as a click and how the click handlers run.
 * Names of clicked buttons collect in clicks, and the probe notes whether the game still saw the
 * press. A button claims the press as the pointer goes down but clicks on release, so tests that
 * act in between queue the two halves themselves, while Tap does both. The routing table also
 * compares the reason given by CanPress with what is expected for each scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

using Press = UiFixture;

struct RoutingCase {
    const char* name;
    // Builds the scene around a button "B" at (540, 960); returns the point to tap.
    std::function<Vec2(UiFixture&, Button&)> arrange;
    // In every case exactly one of this and gameSeesPress is true: a press the button doesn't take
    // goes on to the game.
    bool clicked;
    bool gameSeesPress;
    // Concerns the button and not the tapped point, so a tap beside a pressable button still
    // expects None.
    PressBlock reason;
};

class PressRouting : public UiFixture, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(PressRouting, GoesToTheTopmostPressableButtonOnly) {
    const RoutingCase& c = GetParam();
    Button& button = MakeButton("B", {540.0f, 960.0f});
    const Vec2 tap = c.arrange(*this, button);
    engine.Frame();  // the scene's first frame (Start pass)
    // Asked before the tap, so the answer describes the state the tap is about to meet.
    const PressCheck check = ui.CanPress(button);
    Tap(tap);

    EXPECT_EQ(clicks, c.clicked ? std::vector<std::string>{"B"} : std::vector<std::string>{});
    EXPECT_EQ(probe->sawPress.back(), c.gameSeesPress);
    EXPECT_EQ(check.pressable, c.reason == PressBlock::None);
    EXPECT_EQ(check.reason, c.reason) << ToString(check.reason);
}

// Refusals stand next to scenes that look alike but must let the press through. A full-screen
// image, for one, blocks the button only if it is a raycast target and also lies above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressRouting,
    ::testing::Values(
        RoutingCase{"plain",
                    [](UiFixture&, Button&) {
                        return Vec2{540.0f, 960.0f};
                    },
                    true, false, PressBlock::None},
        RoutingCase{"tapBesideIt",
                    [](UiFixture&, Button&) {
                        return Vec2{540.0f, 1200.0f};
                    },
                    false, true, PressBlock::None},
        RoutingCase{"notInteractable",
                    [](UiFixture&, Button& b) {
                        b.interactable = false;
                        return Vec2{540.0f, 960.0f};
                    },
                    false, true, PressBlock::NotInteractable},
        RoutingCase{"componentDisabled",
                    [](UiFixture&, Button& b) {
                        b.SetEnabled(false);
                        return Vec2{540.0f, 960.0f};
                    },
                    false, true, PressBlock::Disabled},
        RoutingCase{"parentHidden",
                    [](UiFixture& f, Button& b) {
                        GameObject& panel = f.Widget("Panel", {540.0f, 960.0f}, {400, 400});
                        b.transform().SetParent(&panel);
                        // Hiding the parent is enough; the button's own active flag is not
                        // touched.
                        panel.SetActive(false);
                        return Vec2{540.0f, 960.0f};
                    },
                    false, true, PressBlock::Inactive},
        RoutingCase{"blockingPanelOver",
                    [](UiFixture& f, Button&) {
                        GameObject& panel = f.Widget("Cover", {540.0f, 960.0f}, {1080, 1920});
                        // The cover stops the press from reaching B but has no button to take it,
                        // so the game still sees it.
                        panel.AddComponent<Image>().raycastTarget = true;
                        return Vec2{540.0f, 960.0f};
                    },
                    false, true, PressBlock::Covered},
        RoutingCase{"decorationOverDoesNotBlock",
                    [](UiFixture& f, Button&) {
                        GameObject& glow = f.Widget("Glow", {540.0f, 960.0f}, {1080, 1920});
                        glow.AddComponent<Image>();  // not a raycast target
                        f.Widget("Label", {540.0f, 960.0f}, {300, 80}).AddComponent<Text>("PLAY");
                        return Vec2{540.0f, 960.0f};
                    },
                    true, false, PressBlock::None},
        RoutingCase{"blockingPanelUnderDoesNotBlock",
                    [](UiFixture& f, Button& b) {
                        GameObject& panel = f.Widget("Back", {540.0f, 960.0f}, {1080, 1920});
                        panel.AddComponent<Image>().raycastTarget = true;
                        // Created after the button, the panel would lie on top. Taking over the
                        // button's sibling index puts it underneath.
                        panel.transform().SetSiblingIndex(b.transform().GetSiblingIndex());
                        return Vec2{540.0f, 960.0f};
                    },
                    true, false, PressBlock::None},
        RoutingCase{"centreOffTheLeftEdge",
                    [](UiFixture&, Button& b) {
                        // The centre decides: at x = -67 the button is refused even though the tap
                        // hits a part still on the canvas.
                        b.transform().SetPosition(Vec3{-67.0f, 960.0f, 0.0f});
                        return Vec2{10.0f, 960.0f};  // on its visible part
                    },
                    false, true, PressBlock::OffCanvas},
        RoutingCase{
            "iconChildTakesThePressForItsButton",
            [](UiFixture& f, Button& b) {
                GameObject& icon = f.Widget("Icon", {540.0f, 960.0f}, {80, 80}, &b.gameObject());
                // The icon lies over its button and is a raycast target, but as the button's child
                // it passes the press up and doesn't count as a cover.
                icon.AddComponent<Image>().raycastTarget = true;
                return Vec2{540.0f, 960.0f};
            },
            true, false, PressBlock::None}),
    [](const ::testing::TestParamInfo<RoutingCase>& param) { return param.param.name; });

TEST_F(Press, TopmostOfOverlappingButtonsIsTheOneDrawnLast) {
    MakeButton("Under", {540.0f, 960.0f});
    MakeButton("Over", {600.0f, 960.0f});
    // This point is on both buttons, and the one created later wins.
    Tap({570.0f, 960.0f});
    Tap({460.0f, 960.0f});  // only the lower one is here
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(Press, ACanvasWithAHigherSortingOrderIsOnTop) {
    GameObject& overlay = engine.scene().CreateObject("Overlay");
    overlay.AddComponent<UiRect>(Vec2{1080.0f, 1920.0f}, Vec2{0.0f, 0.0f});
    // Sorting order counts before hierarchy order, so this canvas stays on top of a button created
    // after it.
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    MakeButton("OverlayButton", {540.0f, 960.0f}, {200, 100}, &overlay);
    Button& base = MakeButton("BaseButton", {540.0f, 960.0f});  // later in the hierarchy
    Tap({540.0f, 960.0f});
    EXPECT_EQ(clicks, std::vector<std::string>{"OverlayButton"});
    const PressCheck check = ui.CanPress(base);
    EXPECT_EQ(check.reason, PressBlock::Covered);
    // Ends the test on null, before the name is read through the pointer.
    ASSERT_NE(check.coveredBy, nullptr);
    EXPECT_EQ(check.coveredBy->name(), "OverlayButton");
}

TEST_F(Press, ClickHappensOnReleaseOverTheSameButton) {
    MakeButton("A", {300.0f, 960.0f});
    MakeButton("B", {800.0f, 960.0f});

    // Only the first half of a tap: A claims the press and is remembered as the pressed button,
    // but nothing has clicked yet.
    input.QueuePointerDown({300.0f, 960.0f});
    engine.Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(probe->sawPress.back());  // taken by the button at once
    EXPECT_EQ(ui.pressedButton()->gameObject().name(), "A");

    // Neither button clicks, since A was left and B was never pressed. The release also clears the
    // pressed button.
    input.QueuePointerUp({800.0f, 960.0f});  // slid off onto another button
    engine.Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui.pressedButton(), nullptr);

    input.QueuePointerDown({300.0f, 960.0f});
    engine.Frame();
    // A slide of 10 units that ends on A is still a click.
    input.QueuePointerUp({310.0f, 970.0f});
    engine.Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(Press, AButtonHiddenWhileHeldDoesNotClick) {
    Button& button = MakeButton("A", {300.0f, 960.0f});
    input.QueuePointerDown({300.0f, 960.0f});
    engine.Frame();
    // The release comes at the very point of the press, so hiding the button is the only thing
    // here that can stop the click.
    button.gameObject().SetActive(false);
    input.QueuePointerUp({300.0f, 960.0f});
    engine.Frame();
    EXPECT_TRUE(clicks.empty());
}

// Handlers the way the scene binds them: a sound first, then the screen's own handler, one
// with an argument stored in the binding.
class Screen : public Cloneable<Screen> {
public:
    // Must be set before a handler runs, as the handlers use it without a null check. The vector
    // belongs to the test.
    std::vector<std::string>* calls = nullptr;
    void PlayButtonSound() { calls->push_back("sound"); }
    // std::to_string prints six decimals, so a delay of 0.5 is logged as 0.500000.
    void RestartBtn(float delay) { calls->push_back("restart " + std::to_string(delay)); }
    void HideRow() {
        calls->push_back("hide");
        // Hides the parent of this component's object, so that object must have one. In the next
        // test the parent is the button, not the widget named Row.
        gameObject().transform().parent()->gameObject().SetActive(false);
    }
};

TEST_F(Press, HandlersRunInOrderWithTheirStoredArguments) {
    std::vector<std::string> calls;
    GameObject& row = Widget("Row", {540.0f, 960.0f}, {600, 200});
    Button& button = MakeButton("Restart", {540.0f, 960.0f}, {200, 100}, &row);
    Screen& screen =
        engine.scene().CreateObject("Screen", &button.gameObject()).AddComponent<Screen>();
    screen.calls = &calls;
    // Leaves the list with just the four handlers added below.
    button.onClick.RemoveAll();
    button.onClick.Add(screen, &Screen::PlayButtonSound);
    // Two more handlers follow this one, which shows that the list runs to its end even after the
    // button has gone inactive.
    button.onClick.Add(screen, &Screen::HideRow);  // hides the button itself
    button.onClick.Add(screen, &Screen::RestartBtn, 0.5f);
    button.onClick.Add([&calls] { calls.push_back("lambda"); });

    Tap({540.0f, 960.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"sound", "hide", "restart 0.500000", "lambda"}));
}

TEST_F(Press, AHandlerWhoseComponentIsGoneIsSkipped) {
    std::vector<std::string> calls;
    Button& button = MakeButton("B", {540.0f, 960.0f});
    GameObject& holder = engine.scene().CreateObject("Holder");
    Screen& screen = holder.AddComponent<Screen>();
    screen.calls = &calls;
    button.onClick.Add(screen, &Screen::PlayButtonSound);
    // The binding is still in the list when its target goes away. It must be skipped without
    // losing the click itself.
    engine.scene().DestroyImmediate(holder);
    Tap({540.0f, 960.0f});
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_TRUE(calls.empty());
}

TEST_F(Press, ACopiedButtonCallsTheCopyOfItsOwnTree) {
    std::vector<std::string> calls;
    GameObject& templ = engine.scene().CreateTemplate("Cell");
    templ.AddComponent<UiRect>(Vec2{200.0f, 100.0f});
    Button& button = templ.AddComponent<Button>();
    Screen& screen = templ.AddComponent<Screen>();
    screen.calls = &calls;
    // Bound to the template's own Screen. The copy's binding has to lead to the copied Screen, or
    // the tap would be logged in calls.
    button.onClick.Add(screen, &Screen::PlayButtonSound);

    GameObject& copy = engine.scene().Instantiate(templ, canvasObject);
    copy.transform().SetPosition(Vec3{540.0f, 960.0f, 0.0f});
    Screen* copiedScreen = copy.GetComponent<Screen>();
    std::vector<std::string> copyCalls;
    // A log of its own for the copy shows which of the two screens was called.
    copiedScreen->calls = &copyCalls;

    Tap({540.0f, 960.0f});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(copyCalls, std::vector<std::string>{"sound"});
}

TEST_F(Press, AHeldButtonLooksPressedAndComesBack) {
    Button& button = MakeButton("B", {540.0f, 960.0f});
    engine.Frame();
    // Kept by value, because the renderer replaces its list each frame and a reference would not
    // outlast it.
    const DrawCommand normal = renderer.submitted.back();

    input.QueuePointerDown({540.0f, 960.0f});
    // Ten frames let the pressed look settle, since the size is compared with the full
    // pressedScale below.
    engine.RunFrames(10);
    const DrawCommand pressed = renderer.submitted.back();
    EXPECT_LT(pressed.tint.r, normal.tint.r);
    EXPECT_LT(pressed.size.x, normal.size.x);
    EXPECT_NEAR(pressed.size.x, normal.size.x * button.pressedScale, 0.01f);
    EXPECT_EQ(pressed.position, normal.position);  // squeezed about its centre

    input.QueuePointerUp({540.0f, 960.0f});
    engine.RunFrames(10);
    // Compared exactly: the look must return to its starting values, not just come close.
    EXPECT_EQ(renderer.submitted.back().size, normal.size);
    EXPECT_EQ(renderer.submitted.back().tint, normal.tint);
}

TEST_F(Press, AGreyedButtonDrawsInItsDisabledColour) {
    Button& button = MakeButton("B", {540.0f, 960.0f});
    button.interactable = false;
    engine.Frame();
    // One frame after the change is enough for the disabled colour to show in full.
    EXPECT_EQ(renderer.submitted.back().tint, button.disabledColor);
}

}  // namespace
}  // namespace eng::test
