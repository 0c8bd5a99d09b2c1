#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

// A slide in from the left by 300 px over 0.5 s, then a settle state that pulses the scale.
AnimationClip SlideIn() {
    AnimationClip clip;
    clip.name = "SlideIn";
    clip.length = 0.5f;
    clip.position = {{0.0f, {0.0f, 0.0f}}, {0.5f, {300.0f, 0.0f}}};
    clip.alpha = {{0.0f, 0.0f}, {0.25f, 1.0f}};
    return clip;
}

AnimationClip Pulse() {
    AnimationClip clip;
    clip.name = "Pulse";
    clip.length = 1.0f;
    clip.loop = true;
    clip.scale = {{0.0f, {1.0f, 1.0f}}, {0.5f, {1.2f, 1.2f}}, {1.0f, {1.0f, 1.0f}}};
    return clip;
}

class AnimatorFixture : public UiFixture {
protected:
    AnimatorFixture() {
        object = &Widget("ShareBtn", {100.0f, 500.0f}, {200.0f, 100.0f});
        image = &object->AddComponent<Image>();
        object->SetActive(false);
        animator = &object->AddComponent<Animator>();
        animator->AddState("SlideIn", SlideIn(), "Pulse");
        animator->AddState("Pulse", Pulse());
        animator->AddState("Hide", [] {
            AnimationClip clip;
            clip.length = 0.2f;
            // From the slid-in place (300 past the rest place) to just off the left edge.
            clip.position = {{0.0f, {300.0f, 0.0f}}, {0.2f, {-100.0f, 0.0f}}};
            return clip;
        }());
    }
    float X() const { return object->transform().position().x; }

    GameObject* object = nullptr;
    Image* image = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, ShowingPlaysTheDefaultStateFromItsFirstPose) {
    object->SetActive(true);
    EXPECT_EQ(animator->currentState(), "SlideIn");
    engine.Frame();  // the frame it starts shows the first pose
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    engine.RunFrames(15);  // 0.25 s
    EXPECT_NEAR(X(), 250.0f, 0.01f);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-5f);
    engine.RunFrames(20);  // past the end: on to the looping pulse, from the slid-in place
    EXPECT_EQ(animator->currentState(), "Pulse");
    EXPECT_NEAR(X(), 400.0f, 0.01f);
    EXPECT_GT(object->transform().localScale().x, 1.0f);
}

TEST_F(AnimatorFixture, PlayStartsANamedStateAndUnknownNamesChangeNothing) {
    object->SetActive(true);
    engine.RunFrames(40);
    EXPECT_TRUE(animator->Play("Hide"));
    engine.RunFrames(13);
    EXPECT_TRUE(animator->finished());
    EXPECT_NEAR(X(), 0.0f, 0.01f);

    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_EQ(animator->currentState(), "Hide");
    EXPECT_TRUE(engine.log().Contains("Animator on 'ShareBtn' has no state 'Missing'"));
}

TEST_F(AnimatorFixture, DisablingFreezesThePoseAndEnablingRestartsWithoutDrift) {
    object->SetActive(true);
    engine.RunFrames(16);
    const float frozen = X();
    ASSERT_GT(frozen, 150.0f);
    animator->SetEnabled(false);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(X(), frozen);

    // Re-enabling rewinds to the default state's first pose at the original place.
    animator->SetEnabled(true);
    engine.Frame();
    EXPECT_FLOAT_EQ(X(), 100.0f);
    // Hiding and showing the object does the same.
    engine.RunFrames(10);
    object->SetActive(false);
    object->SetActive(true);
    engine.Frame();
    EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(AnimatorFixture, APlaceSetWhileDisabledIsWhereTheNextRunStarts) {
    object->SetActive(true);
    engine.RunFrames(16);
    animator->SetEnabled(false);
    // The row behaviour parks its buttons just off the left edge, then enables the animators.
    object->transform().SetPosition(Vec3{-67.0f, 500.0f, 0.0f});
    animator->SetEnabled(true);
    engine.RunFrames(31);
    EXPECT_NEAR(X(), -67.0f + 300.0f, 0.01f);
}

TEST(AnimatorOnSprites, AnimatesASpriteRenderersColour) {
    FakeRenderer renderer;
    Engine engine;
    RenderSystem render{engine, renderer};
    UiSystem ui{engine};
    GameObject& target = engine.scene().CreateObject("Target");
    SpriteRenderer& sprite = target.AddComponent<SpriteRenderer>();
    Animator& animator = target.AddComponent<Animator>();
    AnimationClip blink;
    blink.length = 1.0f;
    blink.loop = true;
    blink.color = {
        {0.0f, Color::White()}, {0.5f, Color{1.0f, 0.0f, 0.0f, 1.0f}}, {1.0f, Color::White()}};
    animator.AddState("Blink", blink);
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    engine.RunFrames(31);  // 0.5 s in
    EXPECT_NEAR(sprite.color.g, 0.0f, 1e-4f);
    animator.SetEnabled(false);  // switched off mid-blink: the colour stays as it was
    engine.RunFrames(10);
    EXPECT_NEAR(sprite.color.g, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
