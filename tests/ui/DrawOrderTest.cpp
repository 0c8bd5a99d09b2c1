/*
 * Checks the order and place of what the UI hands to the renderer, and that a hidden canvas
 * neither draws nor takes presses. Each test builds widgets, runs a frame and reads the commands
 * the fake renderer kept from it. Widgets are told apart by the red channel of their tint, so a
 * list of reds is the drawing order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

using DrawOrder = UiFixture;

// Each widget gets its own colour so the drawn order can be read back.
Image& Coloured(GameObject& object, float red) {
    Image& image = object.AddComponent<Image>();
    image.color = Color{red, 1.0f, 1.0f, 1.0f};
    return image;
}

std::vector<float> DrawnReds(const FakeRenderer& renderer) {
    std::vector<float> reds;
    for (const DrawCommand& c : renderer.submitted) {
        // World sprites are recorded in the same list, so they are left out here by layer.
        if (c.layer == DrawLayer::UI) {
            reds.push_back(c.tint.r);
        }
    }
    return reds;
}

TEST_F(DrawOrder, HierarchyOrderChildrenOverParentsAfterTheWorld) {
    GameObject& world = engine.scene().CreateObject("Target");
    SpriteRenderer& sprite = world.AddComponent<SpriteRenderer>();
    sprite.sprite.texture = Texture{99, 1, 64, 64};
    sprite.sortingOrder = 100;  // a high world order still stays under the UI

    GameObject& panel = Widget("Panel", {540, 960}, {800, 800});
    Coloured(panel, 0.1f);
    Coloured(Widget("Child", {540, 960}, {100, 100}, &panel), 0.2f);
    GameObject& hidden = Widget("Hidden", {540, 960}, {100, 100}, &panel);
    Coloured(hidden, 0.9f);
    hidden.SetActive(false);
    Coloured(Widget("Sibling", {540, 960}, {100, 100}), 0.3f);
    engine.Frame();

    ASSERT_FALSE(renderer.submitted.empty());
    EXPECT_EQ(renderer.submitted.front().layer, DrawLayer::World);
    EXPECT_EQ(DrawnReds(renderer), (std::vector<float>{0.1f, 0.2f, 0.3f}));

    // The child moves along with its panel, so 0.1 and 0.2 stay together and both now come after
    // the sibling's 0.3.
    panel.transform().SetAsLastSibling();
    engine.Frame();
    EXPECT_EQ(DrawnReds(renderer), (std::vector<float>{0.3f, 0.1f, 0.2f}));
}

TEST_F(DrawOrder, AHiddenCanvasDrawsNothingAndTakesNoPress) {
    MakeButton("Play", {540, 960});
    engine.Frame();
    EXPECT_EQ(DrawnReds(renderer).size(), 1u);
    canvasObject->SetActive(false);
    Tap({540, 960});
    EXPECT_TRUE(DrawnReds(renderer).empty());
    EXPECT_TRUE(clicks.empty());
    // With its canvas hidden the button can't claim the tap, so the press is left for the probe to
    // see.
    EXPECT_TRUE(probe->sawPress.back());
}

TEST_F(DrawOrder, TurnedAndMirroredWidgetsKeepTheirPlace) {
    GameObject& arrow = Widget("Arrow", {300, 400}, {100, 50});
    Coloured(arrow, 0.5f);
    arrow.transform().SetLocalEulerAngles(Vec3{180.0f, 0.0f, 90.0f});
    engine.Frame();
    const DrawCommand& c = renderer.submitted.back();
    EXPECT_EQ(c.position, (Vec2{300.0f, 400.0f}));
    // The sign of the width is left open; the mirroring is pinned down by the height alone.
    EXPECT_NEAR(std::abs(c.size.x), 100.0f, 1e-3f);
    EXPECT_NEAR(c.size.y, -50.0f, 1e-3f);  // the half turn about x mirrors it
}

}  // namespace
}  // namespace eng::test
