/*
 * Builds the demo scene in code: a turning target with knives round its rim, a particle burst, and
 * a canvas with a title, a status line and a button. Build looks up all the sprites first, so
 * missing art throws before any object is created. The world comes next, then the interface, and
 * last the TapCounter, which needs both the status label and the burst to exist before it is
 * hooked to the button. The returned DemoScene holds plain pointers to objects made in the scene,
 * so it is only usable while they live.
 */
#include "tests/present/DemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/present/Spinner.h"
#include "tests/present/TapCounter.h"

namespace eng::demo {

namespace {

// Draw order of the world: the sky, the knives (their blades go under the wood), the target,
// the chips over everything.
constexpr int kSkyOrder = -10;
constexpr int kKnifeOrder = 0;
constexpr int kTargetOrder = 1;
constexpr int kChipOrder = 5;

// Turns a failed lookup into a MissingArt exception that names the sprite, so callers get a
// reference and need no null check.
const Sprite& Need(const SpriteAtlas& atlas, const char* name) {
    const Sprite* sprite = atlas.Find(name);
    if (sprite == nullptr) {
        throw MissingArt(std::string("the art has no sprite \"") + name + "\"");
    }
    return *sprite;
}

SpriteRenderer& AddSprite(Scene& scene, const char* name, const Sprite& sprite, int order,
                          GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

// Knives evenly round the rim, each pointing its handle away from the centre.
std::vector<SpriteRenderer*> StickKnives(Scene& scene, GameObject& target, const Sprite& knife) {
    std::vector<SpriteRenderer*> knives;
    for (int i = 0; i < DemoLayout::kKnifeCount; ++i) {
        // Starts at the top and goes round counterclockwise; with 4 knives the angles would be 90,
        // 180, 270 and 360. The cast keeps the division in floating point, so counts that do not
        // divide 360 are still spaced evenly.
        const float degrees = 90.0f + 360.0f * static_cast<float>(i) / DemoLayout::kKnifeCount;
        const float radians = degrees * kDeg2Rad;
        SpriteRenderer& r = AddSprite(scene, "Knife", knife, kKnifeOrder, &target);
        // Local to the target, so the knives keep their place on the rim as it turns.
        r.transform().SetLocalPosition(Vec2{std::cos(radians), std::sin(radians)} *
                                       DemoLayout::kKnifeDistance);
        // Taking off the starting 90 leaves the top knife unturned, and a knife at 180 degrees is
        // turned by 90.
        r.transform().SetLocalRotation(degrees - 90.0f);
        knives.push_back(&r);
    }
    return knives;
}

// Wood chips and sparks out of the bottom rim, falling away.
ParticleSystem& AddBurst(Scene& scene, const Sprite& chip) {
    GameObject& object = scene.CreateObject("Burst");
    object.SetActive(false);  // every setting in place before it wakes and plays
    const Vec2 rim = DemoLayout::kTargetCentre - Vec2{0.0f, 1.5f};
    object.transform().SetPosition(Vec3(rim, 0.0f));
    object.transform().SetEulerAngles(Vec3{180.0f, 0.0f, 0.0f});  // bursts downwards
    ParticleSystem& burst = object.AddComponent<ParticleSystem>();
    burst.sprite = chip;
    burst.burstCount = 36;
    // Room for three full bursts of 36, so quick taps can overlap.
    burst.maxParticles = 108;
    burst.spreadAngle = 150.0f;
    burst.startSpeed = {1.5f, 3.5f};
    burst.startLifetime = {0.6f, 1.0f};
    burst.startLifetimeMultiplier = 2.5f;
    burst.startSize = {0.12f, 0.26f};
    burst.endSizeScale = 0.4f;
    burst.gravity = 2.5f;
    burst.startColor = Color{1.0f, 0.82f, 0.45f, 1.0f};
    // The alpha of 0 lets the chips fade out instead of vanishing at once.
    burst.endTint = Color{1.0f, 0.7f, 0.5f, 0.0f};
    burst.shapeRadius = 0.15f;
    burst.sortingOrder = kChipOrder;
    // A fixed seed keeps the pattern the same from run to run.
    burst.randomSeed = 7;
    object.SetActive(true);
    return burst;
}

// The box is in canvas pixels whatever the parent is: its centre is set with SetPosition, not
// SetLocalPosition. A widget nested in another therefore gets a canvas box too, not an offset from
// its parent.
GameObject& Widget(Scene& scene, const char* name, GameObject& parent, const UiBox& box) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().SetPosition(Vec3(box.Center(), 0.0f));
    object.AddComponent<UiRect>(box.Size());
    return object;
}

Text& AddLabel(GameObject& object, const char* text, int size, int outline, Color color) {
    Text& label = object.AddComponent<Text>(text);
    label.fontSize = size;
    label.outline = outline;
    label.outlineColor = Color{0.10f, 0.05f, 0.12f, 1.0f};
    label.color = color;
    return label;
}

}  // namespace

DemoScene DemoScene::Build(Scene& scene, const SpriteAtlas& atlas) {
    const Sprite& sky = Need(atlas, "bg_0");
    const Sprite& wood = Need(atlas, "target_wood");
    const Sprite& knife = Need(atlas, "knife_classic_static");
    const Sprite& chip = Need(atlas, "particle_shard");
    const Sprite& green = Need(atlas, "button_green");

    DemoScene demo;
    AddSprite(scene, "Background", sky, kSkyOrder);

    SpriteRenderer& target = AddSprite(scene, "Target", wood, kTargetOrder);
    target.transform().SetPosition(Vec3(DemoLayout::kTargetCentre, 0.0f));
    // Only the target spins; the knives are its children and are carried round with it.
    target.gameObject().AddComponent<Spinner>().degreesPerSecond = DemoLayout::kTurnSpeed;
    demo.target = &target.gameObject();
    demo.knives = StickKnives(scene, *demo.target, knife);
    demo.burst = &AddBurst(scene, chip);

    GameObject& canvas = scene.CreateObject("Canvas");
    // The size matches the 1080 x 1920 canvas in which the DemoLayout boxes are given.
    canvas.AddComponent<UiRect>(Vec2{1080.0f, 1920.0f}, Vec2{0.0f, 0.0f});
    canvas.AddComponent<Canvas>();
    demo.title = &AddLabel(Widget(scene, "Title", canvas, DemoLayout::kTitle), "RIMBLADE", 150, 10,
                           Color{1.0f, 0.86f, 0.32f, 1.0f});
    demo.status = &AddLabel(Widget(scene, "Status", canvas, DemoLayout::kStatus),
                            DemoLayout::kStatusAtStart, 60, 4, Color::White());

    GameObject& buttonObject = Widget(scene, "BurstButton", canvas, DemoLayout::kButton);
    buttonObject.AddComponent<Image>().sprite = green;
    demo.button = &buttonObject.AddComponent<Button>();
    // Both corners move up by 8, so the caption keeps the button's size and sits slightly above
    // its centre.
    const UiBox caption{DemoLayout::kButton.min + Vec2{0.0f, 8.0f},
                        DemoLayout::kButton.max + Vec2{0.0f, 8.0f}};
    AddLabel(Widget(scene, "Caption", buttonObject, caption), "BURST", 64, 3, Color::White());

    TapCounter& counter = buttonObject.AddComponent<TapCounter>();
    // The label and the burst are set before OnTap is added to onClick, so the first tap finds
    // both in place.
    counter.label = demo.status;
    counter.burst = demo.burst;
    demo.button->onClick.Add(counter, &TapCounter::OnTap);
    demo.counter = &counter;
    return demo;
}

}  // namespace eng::demo
