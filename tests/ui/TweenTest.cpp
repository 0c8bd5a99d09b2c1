/*
 * Plays tweens frame by frame and reads the pose or colour they leave on the widget. Two
 * animations share the id "show" and run together, while "hide" stands apart. Adding them changes
 * nothing; Restart sets the start pose at once, and frames then carry it to the end.
 */
#include <gtest/gtest.h>

#include "engine/ui/Tween.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

class TweenFixture : public UiFixture {
protected:
    TweenFixture() {
        header = &Widget("BossHeader", {540.0f, 1500.0f}, {600.0f, 120.0f});
        image = &header->AddComponent<Image>();
        tween = &header->AddComponent<Tween>();
        tween->Add(TweenAnimation::Scale("show", {0.2f, 0.2f}, {1.0f, 1.0f}, 0.5f, Ease::Linear));
        // Move takes offsets from the widget's own place: it starts at 1500 + 100 = 1600 and ends
        // at 1500.
        tween->Add(TweenAnimation::Move("show", {0.0f, 100.0f}, {0.0f, 0.0f}, 0.5f, Ease::Linear));
        tween->Add(TweenAnimation::Fade("hide", 1.0f, 0.0f, 0.25f));
    }
    float ScaleX() const { return header->transform().localScale().x; }
    float Y() const { return header->transform().position().y; }

    GameObject* header = nullptr;
    Image* image = nullptr;
    Tween* tween = nullptr;
};

TEST_F(TweenFixture, NothingMovesUntilRestarted) {
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(Y(), 1500.0f);
    EXPECT_FALSE(tween->IsPlaying("show"));
}

TEST_F(TweenFixture, RestartRewindsEveryAnimationOfTheIdAndPlaysIt) {
    EXPECT_EQ(tween->Restart("show"), 2);
    EXPECT_FLOAT_EQ(ScaleX(), 0.2f);  // the start pose at once
    EXPECT_FLOAT_EQ(Y(), 1600.0f);
    // The first frame after a restart advances no time, so the next 15 make exactly half of 0.5 s:
    // 0.2 + 0.8 / 2 = 0.6.
    engine.Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0.2f);
    engine.RunFrames(15);  // 0.25 s
    EXPECT_NEAR(ScaleX(), 0.6f, 1e-4f);
    EXPECT_NEAR(Y(), 1550.0f, 0.01f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);  // another id is left alone

    // Restarted half way: back to the start, not from where it was.
    tween->Restart("show");
    EXPECT_FLOAT_EQ(ScaleX(), 0.2f);
    EXPECT_FLOAT_EQ(Y(), 1600.0f);
    engine.RunFrames(40);
    EXPECT_FALSE(tween->IsPlaying("show"));
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(Y(), 1500.0f);
}

TEST_F(TweenFixture, AFinishedFadeLeavesTheColourToScripts) {
    tween->Restart("hide");
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // The fade's 0.25 s have run out within the 20 frames. A tween still writing would pull this
    // alpha back to 0 in the next three.
    image->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    engine.RunFrames(3);
    EXPECT_EQ(image->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(TweenFixture, HiddenObjectsHoldTheirTweenUntilShownAgain) {
    tween->Restart("show");
    engine.RunFrames(16);
    const float held = ScaleX();
    header->SetActive(false);
    // Thirty frames are 0.5 s, enough to finish the tween if hidden time counted; it stays half
    // way, at about 0.6.
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(ScaleX(), held);
    header->SetActive(true);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST(TweenCurves, EaseEndsAreExactAndOutBackOvershoots) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::OutBack, Ease::InOutSine}) {
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    }
    // The ends alone would not tell this curve from the others; it must pass 1 before settling
    // there.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

}  // namespace
}  // namespace eng::test
