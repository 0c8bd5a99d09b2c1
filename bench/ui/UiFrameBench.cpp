// What the UI and the particles cost per frame: a menu-sized canvas (rows of buttons with labels
// and icons, a layout group, animated rows) and a level's worth of hit effects.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/FakeRenderer.h"

namespace {

using namespace eng;

// The order of the members matters: the systems are built on the engine and renderer above them,
// and being declared later they are destroyed first.
struct Stage {
    test::FakeRenderer renderer;
    Engine engine;
    RenderSystem render{engine, renderer};
    Input input{engine};
    UiSystem ui{engine};
    FxSystem fx{engine};
};

// The first and last keys are equal, so the loop closes without a jump: the offset goes from 0 up
// to 10 at half time and back.
AnimationClip Bob() {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.loop = true;
    clip.position = {{0.0f, {0.0f, 0.0f}}, {0.5f, {0.0f, 10.0f}}, {1.0f, {0.0f, 0.0f}}};
    return clip;
}

// Each row adds nine objects, itself plus four buttons with a label each, so 12 rows make 108
// besides the canvas.
void BuildMenu(Stage& s, int rows) {
    GameObject& canvas = s.engine.scene().CreateObject("Canvas");
    canvas.AddComponent<UiRect>(Vec2{1080.0f, 1920.0f}, Vec2{0.0f, 0.0f});
    canvas.AddComponent<Canvas>();
    for (int r = 0; r < rows; ++r) {
        GameObject& row = s.engine.scene().CreateObject("Row", &canvas);
        // Rows are 120 apart and 110 high, leaving gaps of 10; the twelfth sits at 200 + 120 * 11
        // = 1520, still inside the canvas height of 1920.
        row.transform().SetPosition(Vec3{540.0f, 200.0f + 120.0f * static_cast<float>(r), 0.0f});
        row.AddComponent<UiRect>(Vec2{1000.0f, 110.0f});
        row.AddComponent<HorizontalLayoutGroup>().spacing = 20.0f;
        row.AddComponent<Animator>().AddState("Bob", Bob());
        for (int b = 0; b < 4; ++b) {
            GameObject& button = s.engine.scene().CreateObject("Btn", &row);
            button.AddComponent<UiRect>(Vec2{200.0f, 100.0f});
            button.AddComponent<Image>().sprite.texture = Texture{1, 1, 64, 64};
            // An empty handler gives the click a listener to call without adding work of its own
            // to the figure.
            button.AddComponent<Button>().onClick.Add([] {});
            GameObject& label = s.engine.scene().CreateObject("Label", &button);
            label.AddComponent<UiRect>(Vec2{200.0f, 60.0f});
            label.AddComponent<Text>("BTN " + std::to_string(b));
        }
    }
}

void BM_MenuFrame(benchmark::State& state) {
    Stage s;
    BuildMenu(s, static_cast<int>(state.range(0)));
    // Work done only in the first frames, such as setup of new components, stays out of the
    // timing.
    s.engine.RunFrames(3);
    for (auto _ : state) {
        s.engine.Frame();
    }
    state.counters["commands"] = static_cast<double>(s.render.lastFrame().Size());
}
BENCHMARK(BM_MenuFrame)->Arg(4)->Arg(12);

void BM_MenuFrameWithTaps(benchmark::State& state) {
    Stage s;
    BuildMenu(s, 12);
    s.engine.RunFrames(3);
    for (auto _ : state) {
        // Queued ahead of Frame so that the tap is waiting when the frame runs; the point is the
        // position BuildMenu gives the first row.
        s.input.QueueTap({540.0f, 200.0f});
        s.engine.Frame();
    }
}
BENCHMARK(BM_MenuFrameWithTaps);

void BM_HitEffects(benchmark::State& state) {
    Stage s;
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& object = s.engine.scene().CreateObject("Hit");
        ParticleSystem& p = object.AddComponent<ParticleSystem>();
        // Burst and limit are equal, so one burst can fill a system: 4 systems hold at most 120
        // particles, 16 at most 480.
        p.burstCount = 30;
        p.maxParticles = 30;
        p.startLifetime = {0.5f, 1.0f};
        p.gravity = 9.0f;
        // The pointers stay usable because no object is removed while the benchmark runs.
        effects.push_back(&p);
    }
    int frame = 0;
    for (auto _ : state) {
        // Restarts all effects together on frames 30, 60 and so on, so the average mixes burst
        // frames with frames that just advance particles.
        if (++frame % 30 == 0) {
            for (ParticleSystem* p : effects) {
                p->Play();
            }
        }
        s.engine.Frame();
    }
}
BENCHMARK(BM_HitEffects)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
