// Cost of a steady frame of the runtime, and proof that it allocates nothing.
// Global operator new is replaced in this program to count heap allocations (CountingNew.h).

#include <benchmark/benchmark.h>


#include "engine/core/Engine.h"
#include "tests/support/CountingNew.h"

namespace {

// A small moving object: turns every frame and runs a frame-counting routine.
class Spinner : public eng::Cloneable<Spinner> {
public:
    int frames = 0;
    void Start() override { StartRoutine(CountFrames()); }
    void Update() override { transform().Rotate(90.0f * engine().time().deltaTime()); }

private:
    eng::Routine CountFrames() {
        for (;;) {
            co_await eng::WaitNextFrame();
            ++frames;
        }
    }
};

// Starts a short routine every frame (a knife's glide), so the frame pool is exercised.
class Thrower : public eng::Cloneable<Thrower> {
public:
    void Update() override { StartRoutine(Glide(0.05f)); }

private:
    eng::Routine Glide(float seconds) {
        co_await eng::WaitForSeconds(seconds);
        transform().SetPosition(eng::Vec3{0, 1, 0});
    }
};

void BuildScene(eng::Engine& engine, int objects, bool withThrower) {
    engine.RegisterScene("Bench", [objects, withThrower](eng::Scene& s) {
        eng::GameObject& board = s.CreateObject("Board");
        for (int i = 0; i < objects; ++i) {
            s.CreateObject("Spinner", &board).AddComponent<Spinner>();
        }
        if (withThrower) {
            s.CreateObject("Thrower").AddComponent<Thrower>();
        }
    });
    engine.LoadScene("Bench");
    engine.RunFrames(120);  // past the load, every Start, and the pools' warm-up
}

void RunFrames(benchmark::State& state, bool withThrower) {
    eng::Engine engine;
    BuildScene(engine, static_cast<int>(state.range(0)), withThrower);
    const long long before = counting_new::OnThisThread();
    for (auto _ : state) {
        engine.Frame();
    }
    const long long allocations = counting_new::OnThisThread() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["routines"] = static_cast<double>(engine.routines().activeCount());
}

void BM_SteadyFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_SteadyFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameStartingRoutines(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_SteadyFrameStartingRoutines)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
