/*
 * Drives a label and a picture widget through the fake renderer and counts the textures drawn and
 * still live, which shows who frees what. A changed text or style is drawn on the next frame, so
 * redraw counts are read after one; destroying a widget frees its texture within the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

class Label : public UiFixture {
protected:
    Label() {
        object = &Widget("CoinsTxt", {900.0f, 1800.0f}, {300.0f, 80.0f});
        text = &object->AddComponent<Text>("0");
        text->fontSize = 40;
        text->outline = 3;
    }
    GameObject* object = nullptr;
    Text* text = nullptr;
};

TEST_F(Label, RedrawsItsTextureOnlyWhenTheTextOrStyleChanges) {
    engine.RunFrames(5);
    EXPECT_EQ(renderer.textRenders, 1);
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);
    EXPECT_EQ(renderer.lastTextStyle.outline, 3);

    // The coin counter is rewritten every frame; the same value draws nothing new.
    for (int i = 0; i < 100; ++i) {
        // i / 10 runs from 0 to 9, ten frames each, and "0" is already drawn, so only nine values
        // need a new texture.
        text->SetText(std::to_string(i / 10));
        engine.Frame();
    }
    EXPECT_EQ(renderer.textRenders, 1 + 9);
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);  // each old texture was freed

    text->color.a = 0.3f;  // a fade draws no new texture
    engine.Frame();
    EXPECT_EQ(renderer.textRenders, 10);
    EXPECT_FLOAT_EQ(renderer.submitted.back().tint.a, 0.3f);
    // Alpha stays at 0.3, so the new red, green and blue alone cost a redraw; the font size adds
    // another, 10 + 2 = 12.
    text->color = Color{1.0f, 0.8f, 0.0f, 0.3f};
    engine.Frame();
    text->fontSize = 60;
    engine.Frame();
    EXPECT_EQ(renderer.textRenders, 12);
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);
}

TEST_F(Label, SitsInItsRectangleAsAligned) {
    text->SetText("1234");  // 4 x 20 = 80 wide, 40 high in the fake renderer
    text->alignment = Alignment::MiddleRight;
    engine.Frame();
    const DrawCommand& c = renderer.submitted.back();
    EXPECT_EQ(c.kind, DrawKind::Text);
    EXPECT_EQ(c.size, (Vec2{80.0f, 40.0f}));
    // The position is the text's centre: right edge 900 + 150 = 1050, less half the 80 width,
    // gives 1010.
    EXPECT_EQ(c.position, (Vec2{900.0f + 150.0f - 40.0f, 1800.0f}));
}

TEST_F(Label, ALabelThatGoesFreesItsTexture) {
    engine.Frame();
    ASSERT_EQ(renderer.LiveTextureCount(), 1u);
    engine.scene().DestroyImmediate(*object);
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

TEST_F(Label, AnOwnedScreenshotIsFreedWhenReplacedOrDestroyed) {
    GameObject& share = Widget("ShareImage", {540.0f, 1100.0f}, {540.0f, 960.0f});
    RawImage& image = share.AddComponent<RawImage>();
    engine.Frame();  // the label draws its texture
    // Counted after a frame, or the label's own first texture would upset the sums below.
    const std::size_t before = renderer.LiveTextureCount();
    for (int i = 0; i < 5; ++i) {
        image.SetOwnedTexture(renderer.CreateTextureFromPixels(108, 192, {}), renderer);
        engine.Frame();
    }
    EXPECT_EQ(renderer.LiveTextureCount(), before + 1);
    EXPECT_EQ(renderer.submitted.back().texture, image.texture());

    const Texture kept = renderer.CreateTextureFromPixels(4, 4, {});
    // This frees the fifth screenshot, so `kept` is the one texture above `before` at the end.
    image.SetTexture(kept);  // someone else's: not freed by the widget
    engine.scene().DestroyImmediate(share);
    EXPECT_TRUE(renderer.IsLive(kept));
    EXPECT_EQ(renderer.LiveTextureCount(), before + 1);
}

}  // namespace
}  // namespace eng::test
