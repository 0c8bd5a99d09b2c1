// The demo scene with no display at all: run on the offscreen software renderer and on the
// headless runner's recording renderer, tapped through the input service, captured to PNG and
// looked at.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/present/CaptureChecks.h"
#include "tests/present/DemoStage.h"
#include "tests/present/TapCounter.h"

namespace eng::demo {
namespace {

enum class Backend { Software, Recording };

std::string Name(Backend backend) {
    return backend == Backend::Software ? "software" : "recording";
}

// GoogleTest accepts only letters, digits and underscores in these names, which both backend names
// satisfy.
std::string ParamName(const ::testing::TestParamInfo<Backend>& param) {
    return Name(param.param);
}

// Both renderers are half the 1080 x 1920 canvas each way, so the picture fills them without bars
// and one captured pixel covers 2 x 2 canvas pixels.
std::unique_ptr<IRenderer> MakeRenderer(Backend backend) {
    if (backend == Backend::Software) {
        return std::make_unique<SdlRenderer>(540, 960);
    }
    return std::make_unique<RecordingRenderer>(540, 960);
}

// The right end of the button's face, clear of its caption.
constexpr UiBox kButtonFace{{640.0f, 280.0f}, {700.0f, 320.0f}};
// Around the target and its knives, below the title.
constexpr UiBox kTargetArea{{200.0f, 780.0f}, {880.0f, 1440.0f}};

// Each test gets its own renderer and stage, so taps, turning and bursts start afresh and frame
// counts can be exact.
class HeadlessDemo : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");  // the capture needs no display
        renderer = MakeRenderer(GetParam());
        stage = std::make_unique<DemoStage>(*renderer, RIMBLADE_ART_DIR);
    }
    void TearDown() override {
        stage.reset();  // its labels and art free their textures on the renderer
        renderer.reset();
    }

    // Runs one frame and captures it.
    PngImage Capture(const std::string& name) {
        // The backend's name keeps the two runs of one test from overwriting each other's picture.
        const std::string path = CapturePath(name + "-" + Name(GetParam()));
        // Without this, a failed capture could go unnoticed by loading the picture of an earlier
        // run.
        std::remove(path.c_str());
        bool written = false;
        // The callback writes to a local by reference, so the request has to complete within the
        // Frame call that follows.
        renderer->RequestCapture(path, 1.0f, [&](bool ok, const std::string&) { written = ok; });
        stage->engine().Frame();
        EXPECT_TRUE(written) << renderer->LastError();
        return PngImage::Load(path);
    }
    void Frames(int count) { stage->engine().RunFrames(count); }
    const DemoScene& scene() const { return stage->scene(); }

    // Declared before the stage, so that plain member destruction, which runs in reverse, also
    // takes the stage first.
    std::unique_ptr<IRenderer> renderer;
    std::unique_ptr<DemoStage> stage;
};

TEST_P(HeadlessDemo, CaptureShowsTheSceneTitleAndBurst) {
    // Capture runs a frame of its own, so the picture shows frame 21, about 0.35 s in.
    Frames(20);
    const PngImage png = Capture("scene");
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    ExpectDemoContent(png);
    EXPECT_GT(ColoursIn(png, kTargetArea), 200u);

    const std::size_t alive = scene().burst->particleCount();
    // At this age the whole burst must still be alive, which also makes the count below exact: one
    // draw command for each particle.
    EXPECT_EQ(alive, static_cast<std::size_t>(scene().burst->burstCount));
    EXPECT_EQ(stage->DrawnParticles(), alive);
    // The chips fly below the rim, over the sky.
    const UiBox belowRim{{240.0f, 600.0f}, {840.0f, 830.0f}};
    EXPECT_GT(ShareNear(png, belowRim, Rgba{255, 209, 115, 255}, 60), 0.005f);
}

TEST_P(HeadlessDemo, TargetAndKnivesTurnEveryFrameWhileTheTitleStays) {
    Frames(10);
    const float before = scene().target->transform().rotation();
    const Vec3 knifeBefore = scene().knives.front()->transform().position();
    const PngImage early = Capture("turn-early");
    // The frame inside each Capture counts as well: 1 + 28 + 1 = 30 frames since the rotation was
    // read.
    Frames(28);
    const PngImage late = Capture("turn-late");

    // 30 frames of 1/60 s at 90 degrees a second.
    EXPECT_NEAR(NormalizeAngle(scene().target->transform().rotation() - before), 45.0f, 0.01f);
    const Vec3 knifeAfter = scene().knives.front()->transform().position();
    const Vec2 centre = DemoLayout::kTargetCentre;
    // The knife must ride round the target at a fixed distance, not merely spin in place.
    EXPECT_NEAR((knifeAfter.xy() - centre).Length(), DemoLayout::kKnifeDistance, 1e-4f);
    // A 45 degree turn at radius 2 moves the knife along a chord of 2 * 2 * sin(22.5) = 1.53
    // units, so 1.0 leaves room.
    EXPECT_GT((knifeAfter - knifeBefore).Length(), 1.0f);

    EXPECT_GT(ShareChanged(early, late, kTargetArea), 0.2f) << "the target did not turn";
    // Zero is exact: nothing that moves, chips included, may touch the title's box between the two
    // pictures.
    EXPECT_EQ(ShareChanged(early, late, DemoLayout::kTitle), 0.0f);
}

TEST_P(HeadlessDemo, HoldingTheButtonShowsItPressedAndTheReleaseChangesTheLabel) {
    Frames(5);
    // The unpressed look is the baseline for both later pictures, so brightness is compared with
    // the same pixels and not with a fixed colour.
    const PngImage up = Capture("button-up");

    stage->input().QueuePointerDown(stage->ButtonCentre());
    // Eight frames are enough for the press animation to reach its full amount, which the exact
    // check below relies on.
    Frames(8);
    EXPECT_EQ(stage->ui().pressedButton(), scene().button);
    EXPECT_FLOAT_EQ(scene().button->pressAmount(), 1.0f);
    const PngImage held = Capture("button-held");
    EXPECT_LT(MeanBrightness(held, kButtonFace), 0.85f * MeanBrightness(up, kButtonFace))
        << "the held button does not look pressed";
    // A press alone must not click; the label may change only once the pointer goes up over the
    // button.
    EXPECT_EQ(scene().status->text, DemoLayout::kStatusAtStart) << "clicked before the release";

    stage->input().QueuePointerUp(stage->ButtonCentre());
    // One frame has to carry the whole chain: the release is read, the button clicks, the counter
    // rises and the label and burst change.
    stage->engine().Frame();
    EXPECT_EQ(scene().status->text, "Tapped 1 time");
    EXPECT_EQ(scene().counter->taps(), 1);
    EXPECT_EQ(stage->ui().pressedButton(), nullptr);
    // A fresh burst in place of the first.
    const ParticleSystem& burst = *scene().burst;
    // The count alone cannot tell a new burst from the old one, since both have the same size; the
    // ages below can.
    ASSERT_EQ(burst.particleCount(), static_cast<std::size_t>(burst.burstCount));
    for (std::size_t i = 0; i < burst.particleCount(); ++i) {
        // One frame is about 0.0167 s. Particles left from the start would be 16 frames old by
        // now, about 0.27 s.
        EXPECT_LT(burst.particles()[i].age, 0.02f);
    }

    Frames(8);
    const PngImage after = Capture("button-after");
    EXPECT_FLOAT_EQ(scene().button->pressAmount(), 0.0f);
    // The face must return to its unpressed brightness, with a little room for small drawing
    // differences.
    EXPECT_NEAR(MeanBrightness(after, kButtonFace), MeanBrightness(up, kButtonFace), 2.0f);
    EXPECT_GT(ShareChanged(up, after, DemoLayout::kStatus), 0.05f) << "the label was not redrawn";
    ExpectDemoContent(after);
}

TEST_P(HeadlessDemo, EachScriptedTapOnTheButtonClicksItOnceAndTapsElsewhereNone) {
    const Vec2 button = stage->ButtonCentre();
    // All three taps are queued before any frame runs. The frames then take button, title and
    // button in turn, so two clicks are expected and the title tap adds none.
    stage->input().QueueTap(button);
    stage->input().QueueTap(DemoLayout::kTitle.Center());
    stage->input().QueueTap(button);
    Frames(3);  // one press a frame
    EXPECT_EQ(scene().counter->taps(), 2);
    EXPECT_EQ(scene().status->text, "Tapped 2 times");
}

INSTANTIATE_TEST_SUITE_P(Renderers, HeadlessDemo,
                         ::testing::Values(Backend::Software, Backend::Recording), ParamName);

// The headless runner draws only the frames it captures; its picture is the one the software
// renderer draws every frame.
TEST(HeadlessDemoRenderers, RecordingCaptureMatchesTheSoftwareRenderer) {
    // This test does not use the fixture, so it has to clear the variable itself.
    unsetenv("DISPLAY");
    PngImage pictures[2];
    for (Backend backend : {Backend::Software, Backend::Recording}) {
        std::unique_ptr<IRenderer> renderer = MakeRenderer(backend);
        {
            DemoStage stage(*renderer, RIMBLADE_ART_DIR);
            // Tapping first puts the pressed button, the changed label and a replaced burst
            // through both renderers, not just the opening scene.
            stage.input().QueueTap(stage.ButtonCentre());
            stage.engine().RunFrames(24);
            const std::string path = CapturePath("match-" + Name(backend));
            // The request comes after the 24 frames and before the last one, so both backends
            // capture frame 25.
            renderer->RequestCapture(path);
            stage.engine().Frame();
            // Slots are fixed by backend: software in 0, recording in 1.
            pictures[backend == Backend::Software ? 0 : 1] = PngImage::Load(path);
        }
    }
    // The sizes must agree before comparing the pictures area by area means anything.
    ASSERT_EQ(pictures[0].width, pictures[1].width);
    ASSERT_EQ(pictures[0].height, pictures[1].height);
    // The box is the whole canvas; less than 0.1 percent of it may differ.
    EXPECT_LT(ShareChanged(pictures[0], pictures[1], UiBox{{0, 0}, {1080, 1920}}), 0.001f);
}

}  // namespace
}  // namespace eng::demo
