/*
 * Checks what the render step hands to a renderer: tests build scene objects, run an engine frame
 * and read back the draw commands that the recording renderer kept. The fixture shares one engine,
 * renderer and sprite, and a change to the scene shows in the next frame that is run. Two tests
 * stand apart with their own objects, one for the order of destruction and one for rasterising a
 * captured frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextTexture.h"
#include "platform/headless/RecordingRenderer.h"
#include "tests/render/PngImage.h"

namespace eng {
namespace {

// A headless engine with the render step plugged in and one 100 x 50 sprite (1 x 0.5 units).
class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        // The value 200 in every byte is arbitrary, as the tests on this fixture read draw
        // commands and never pixels.
        const std::vector<std::uint8_t> pixels(100 * 50 * 4, 200);
        sprite.texture = renderer.CreateTextureFromPixels(100, 50, pixels);
        sprite.pixelsPerUnit = 100.0f;
    }

    // The component belongs to its object; the reference is returned so that a test can change it
    // before the next frame.
    SpriteRenderer& AddSprite(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = engine.scene().CreateObject(name, parent);
        SpriteRenderer& r = object.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        return r;
    }
    // Each call runs a whole engine frame. The span owns nothing, so it is read before another
    // frame is run.
    std::span<const DrawCommand> Drawn() {
        engine.Frame();
        return renderer.lastFrame().Commands();
    }

    Engine engine;
    RecordingRenderer renderer;
    // Declared after the engine and the renderer it is built from, so it is constructed after them
    // and destroyed before them.
    RenderSystem render{engine, renderer};
    Sprite sprite;
};

// The child's local (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
// parent's (1, 2), which gives (1, 4). The 1 x 0.5 sprite doubles to 2 x 1.
TEST_F(RenderScene, DrawsAtTheObjectsWorldPose) {
    GameObject& parent = engine.scene().CreateObject("Target");
    parent.transform().SetPosition(Vec3{1.0f, 2.0f, 0.0f});
    parent.transform().SetRotation(90.0f);
    parent.transform().SetLocalScale(Vec3{2.0f, 2.0f, 1.0f});
    SpriteRenderer& knife = AddSprite("Knife", &parent);
    knife.transform().SetLocalPosition(Vec3{1.0f, 0.0f, 0.0f});
    knife.color = Color{1.0f, 0.0f, 0.0f, 0.5f};
    knife.sortingOrder = 4;

    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawCommand& c = drawn[0];
    EXPECT_NEAR(c.position.x, 1.0f, 1e-4f);  // one unit along the parent's turned x axis, doubled
    EXPECT_NEAR(c.position.y, 4.0f, 1e-4f);
    EXPECT_NEAR(c.rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(c.size.x, 2.0f, 1e-4f);
    EXPECT_NEAR(c.size.y, 1.0f, 1e-4f);
    EXPECT_EQ(c.sortOrder, 4);
    EXPECT_EQ(c.tint, knife.color);
    EXPECT_EQ(c.layer, DrawLayer::World);
}

// A half turn about x keeps x and inverts y. A flat draw command has no such turn, so the
// mirroring is carried by a negative height: 0.5 becomes -0.5.
TEST_F(RenderScene, HalfTurnAboutTheHorizontalAxisMirrors) {
    SpriteRenderer& r = AddSprite("Flipped");
    r.transform().SetEulerAngles(Vec3{180.0f, 0.0f, 0.0f});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(drawn[0].size.y, -0.5f, 1e-4f);
}

TEST_F(RenderScene, DrawsOnlyEnabledRenderersOfActiveObjects) {
    GameObject& parent = engine.scene().CreateObject("Row");
    SpriteRenderer& a = AddSprite("A", &parent);
    SpriteRenderer& b = AddSprite("B");
    EXPECT_EQ(Drawn().size(), 2u);

    // The parent has no renderer of its own; switching it off hides its child A and leaves B.
    parent.SetActive(false);
    EXPECT_EQ(Drawn().size(), 1u);
    b.SetEnabled(false);
    EXPECT_EQ(Drawn().size(), 0u);
    parent.SetActive(true);
    b.SetEnabled(true);
    EXPECT_EQ(Drawn().size(), 2u);

    a.sprite = Sprite{};  // no picture, nothing drawn
    EXPECT_EQ(Drawn().size(), 1u);
    // B leaves the list when it is destroyed, while A stays listed without a picture. Hence
    // nothing is drawn and yet one sprite is still counted.
    engine.scene().DestroyImmediate(b.gameObject());
    EXPECT_EQ(Drawn().size(), 0u);
    EXPECT_EQ(render.listedSpriteCount(), 1u);
}

// The red channel serves as a name tag for each sprite. Top has the higher sorting order and comes
// last, Back lies farther away at z = 1 and comes first, and First and Front tie on both and keep
// their creation order: 0.3, 0.1, 0.2, 0.4.
TEST_F(RenderScene, OrdersBySortingOrderThenDistanceThenCreation) {
    SpriteRenderer& first = AddSprite("First");
    SpriteRenderer& front = AddSprite("Front");
    SpriteRenderer& back = AddSprite("Back");
    SpriteRenderer& top = AddSprite("Top");
    back.transform().SetPosition(Vec3{0.0f, 0.0f, 1.0f});
    top.sortingOrder = 1;
    first.color = Color{0.1f, 0.0f, 0.0f};
    front.color = Color{0.2f, 0.0f, 0.0f};
    back.color = Color{0.3f, 0.0f, 0.0f};
    top.color = Color{0.4f, 0.0f, 0.0f};
    // Re-enabling does not move a renderer behind those created after it.
    first.SetEnabled(false);
    first.SetEnabled(true);

    std::vector<float> reds;
    for (const DrawCommand& c : Drawn()) {
        reds.push_back(c.tint.r);
    }
    EXPECT_EQ(reds, (std::vector<float>{0.3f, 0.1f, 0.2f, 0.4f}));
}

TEST_F(RenderScene, TemplatesAreNotDrawnButTheirCopiesAreWithTheCurrentSprite) {
    GameObject& knifeTemplate = engine.scene().CreateTemplate("KnifeTemplate");
    SpriteRenderer& templateRenderer = knifeTemplate.AddComponent<SpriteRenderer>();
    EXPECT_EQ(Drawn().size(), 0u);

    // The match flow swaps the template's sprite for the chosen skin before copying it.
    templateRenderer.sprite = sprite;
    // At 50 pixels per unit the 100 pixel wide picture measures 2 units, so the width below shows
    // that the copy took the template's present sprite and not the fixture's.
    templateRenderer.sprite.pixelsPerUnit = 50.0f;
    GameObject& copy = engine.scene().Instantiate(knifeTemplate);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].size.x, 2.0f, 1e-4f);
    EXPECT_NE(copy.GetComponent<SpriteRenderer>(), &templateRenderer);
}

// The camera is reached through the engine's services, and a position set there before the frame
// must arrive in the draw list of that frame.
TEST_F(RenderScene, RegistersTheCameraAndTheRenderer) {
    Camera* camera = engine.Services().Get<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine.Services().Get<IRenderer>(), &renderer);
    camera->position = Vec2{0.0f, 3.0f};
    AddSprite("Any");
    engine.Frame();
    EXPECT_EQ(renderer.lastFrame().GetCamera().position, (Vec2{0.0f, 3.0f}));
}

// A strip as wide as the canvas, covering y from 0 to 200.
class Banner : public IDrawSource {
public:
    void Draw(DrawList& list) override {
        list.AddRect(DrawLayer::UI, Vec2{540.0f, 100.0f}, Vec2{1080.0f, 200.0f}, Color::Black());
    }
};

// The sprite's sorting order of 100 must not lift it over the banner, because the layer is
// compared before the order.
TEST_F(RenderScene, SourcesDrawOverTheWorld) {
    Banner banner;
    render.AddSource(banner);
    AddSprite("Knife").sortingOrder = 100;
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].layer, DrawLayer::UI);
    render.RemoveSource(banner);
    EXPECT_EQ(Drawn().size(), 1u);
}

TEST(RenderSystemLifetime, EngineMayOutliveTheRenderStep) {
    Engine engine;
    RecordingRenderer renderer;
    {
        // The inner scope ends the render step first, leaving the engine with a sprite renderer
        // that had been listed in it.
        RenderSystem render(engine, renderer);
        engine.scene().CreateObject("Knife").AddComponent<SpriteRenderer>();
        EXPECT_EQ(render.listedSpriteCount(), 1u);
    }
    // The render step takes itself out of the services when it is destroyed, so a lookup finds
    // null.
    EXPECT_EQ(engine.Services().Get<RenderSystem>(), nullptr);
    engine.Frame();  // the renderer's OnDisable at teardown must find nothing dangling
}

TEST(RecordingRendererCapture, RasterisesOnlyTheCapturedFrameWithItsText) {
    RecordingRenderer renderer;
    TextStyle style;
    style.size = 80;
    style.outline = 4;
    TextTexture score;
    const Texture text = score.Update(renderer, "42", style);
    ASSERT_TRUE(text.Valid());
    EXPECT_EQ(renderer.TextOf(text), "42");
    // Measuring and rendering must agree on the width, since callers lay text out by the measured
    // size.
    EXPECT_EQ(static_cast<float>(text.width), renderer.MeasureText(style, "42").x);

    DrawList list;
    list.AddRect(DrawLayer::World, Vec2{0.0f, 0.0f}, Vec2{2.0f, 2.0f}, Color{0.9f, 0.5f, 0.1f}, 0,
                 Vec2{0.5f, 0.5f}, 30.0f);
    list.AddTexture(DrawKind::Text, DrawLayer::UI, text, Vec2{540.0f, 1600.0f},
                    Vec2{static_cast<float>(text.width), static_cast<float>(text.height)},
                    Color::White());
    const std::string path =
        ::testing::TempDir() + "rimblade_render_" + std::to_string(getpid()) + "_headless.png";
    // The request comes before the fourth of five frames begins, so exactly one frame is
    // rasterised while all five are counted.
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 3) {
            renderer.RequestCapture(path);
        }
        renderer.BeginFrame(Color{0.05f, 0.05f, 0.2f});
        renderer.Submit(list);
        renderer.EndFrame();
    }
    EXPECT_EQ(renderer.frameCount(), 5u);
    EXPECT_EQ(renderer.rasterisedFrameCount(), 1u);
    EXPECT_EQ(renderer.lastFrame().Size(), 2u);

    const test::PngImage png = test::PngImage::Load(path);
    // The 1080 pixel wide canvas is captured at half size.
    ASSERT_EQ(png.width, 540);
    EXPECT_GT(png.Colours(), 3u);
    // Text at canvas y 1600 is picture row 160; its pixels are not all background.
    EXPECT_GT(png.ColoursIn(240, 140, 300, 180), 3u);

    // The label owns the only texture made here, so releasing it leaves none alive.
    score.Release();
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

}  // namespace
}  // namespace eng
