/*
 * Checks where anchors put a widget inside its parent, on the fixture's 1080 x 1920 canvas, and
 * which points its rectangle contains once turned or scaled.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

using Rect = UiFixture;

TEST_F(Rect, AnchorsPlaceAWidgetAgainstItsParentWhenItWakes) {
    GameObject* panel = nullptr;
    GameObject* coins = nullptr;
    // Built inside Author so that sizes and anchors are set before the objects wake.
    engine.scene().Author([&] {
        panel = &engine.scene().CreateObject("Panel", canvasObject);
        panel->AddComponent<UiRect>().StretchToParent(10.0f);
        coins = &engine.scene().CreateObject("Coins", panel);
        UiRect& rect = coins->AddComponent<UiRect>(Vec2{200.0f, 80.0f}, Vec2{1.0f, 1.0f});
        rect.AnchorAt({1.0f, 1.0f}, {-20.0f, -30.0f});  // the top-right corner, inset
    });
    const UiRect& panelRect = *panel->GetComponent<UiRect>();
    EXPECT_EQ(panelRect.size, (Vec2{1060.0f, 1900.0f}));
    EXPECT_EQ(panel->transform().position().xy(), (Vec2{540.0f, 960.0f}));
    // The panel's top-right corner is 540 + 530, 960 + 950. The position is the widget's own
    // top-right corner, so its centre lies half of 200 x 80 further in.
    EXPECT_EQ(coins->transform().position().xy(), (Vec2{1070.0f - 20.0f, 1910.0f - 30.0f}));
    EXPECT_EQ(coins->GetComponent<UiRect>()->WorldCenter(), (Vec2{950.0f, 1840.0f}));
}

TEST_F(Rect, TheHitAreaTurnsAndScalesWithTheWidget) {
    GameObject& bar = Widget("Bar", {540.0f, 960.0f}, {400.0f, 40.0f});
    const UiRect& rect = *bar.GetComponent<UiRect>();
    EXPECT_TRUE(rect.ContainsWorldPoint({700.0f, 960.0f}));
    bar.transform().SetLocalRotation(90.0f);  // now tall and thin
    // The point is 160 from the centre: inside the half length of 200, outside the half thickness
    // of 20.
    EXPECT_FALSE(rect.ContainsWorldPoint({700.0f, 960.0f}));
    EXPECT_TRUE(rect.ContainsWorldPoint({540.0f, 1120.0f}));
    bar.transform().SetLocalScale(Vec3{0.0f, 0.0f, 1.0f});  // popped down to nothing
    EXPECT_FALSE(rect.ContainsWorldPoint({540.0f, 960.0f}));
}

}  // namespace
}  // namespace eng::test
