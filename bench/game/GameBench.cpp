// What a level of the game costs per frame, played through the real play scene: a throw from the
// tap to the knife sticking in the target, a playing frame's game logic and physics, the whole
// frame with the draw list on the recording renderer, the same frame on SDL's software renderer
// against the same draw list issued straight to SDL, and the share of the UI and sound managers.
//
// Every case plays one content of its own: a single range of levels with ten knives, coins,
// pre-placed knives and an obstacle on every target, so the rim is as busy as the game makes it.
// Global operator new is replaced in this program to count heap allocations; with
// GAME_BENCH_TRACE=N the first N allocations of the measured frames print their call stacks
// (build with -g and resolve them with addr2line).
//
// The figures are the medians of interleaved repetitions; the closing lines sum them up.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/FxSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/DrawList.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/clock/LocalClock.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/progress/CoinManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/CountingNew.h"

// ---- allocation counting ------------------------------------------------------------------

namespace {
// The game's frames run on the main thread, whose allocations are counted; the preference
// store's writer thread allocates on its own while it saves.
thread_local bool tMainThread = false;
std::atomic<int> gTraceLeft{0};  // call stacks still to print for the measured frames
bool gTracing = false;           // inside the measured part of a case
thread_local bool tInTrace = false;

void TraceAllocation(std::size_t size) {
    if (!tMainThread || !gTracing || tInTrace || gTraceLeft.load(std::memory_order_relaxed) <= 0) {
        return;
    }
    tInTrace = true;
    gTraceLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[32];
    const int depth = backtrace(frames, 32);
    const std::string head = "---- allocation of " + std::to_string(size) + " bytes\n";
    (void)!write(STDERR_FILENO, head.data(), head.size());
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tInTrace = false;
}
}  // namespace

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kWidth = rimblade::GameServices::kHeadlessWidth;
constexpr int kHeight = rimblade::GameServices::kHeadlessHeight;
const eng::Vec2 kTapPoint{540.0f, 760.0f};  // the play field between the target and the knife

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Counts the allocations and the time of a stretch of the program.
struct Tally {
    long long allocations = 0;
    void Begin(bool trace = true) {
        start_ = counting_new::OnThisThread();
        gTracing = trace;
    }
    void End() {
        gTracing = false;
        allocations += counting_new::OnThisThread() - start_;
    }

private:
    long long start_ = 0;
};

// ---- the content ----------------------------------------------------------------------------

// A folder of its own for the content files and the saved progress, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "rimblade-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        path_ = pattern;
        fs::create_directories(path_ / "config");
        fs::create_directories(path_ / "data");
        // The shipped content (skins, knives, looks, timings...), then the levels of our own.
        for (const auto& file : fs::directory_iterator(rimblade::GameServices::ConfigFolder())) {
            if (file.path().extension() == ".json") {
                fs::copy_file(file.path(), config() / file.path().filename());
            }
        }
        WriteContent();
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    fs::path config() const { return path_ / "config"; }
    fs::path data() const { return path_ / "data"; }

private:
    // Ten knives; three coins, two pre-placed knives and an obstacle on every target; a brisk
    // turn in mixed curves. The one boss stays out of reach.
    void WriteContent() const {
        std::ofstream(config() / "levels.json") << R"({"ranges": [{
            "MinState": 1, "MaxState": 1000000, "MinKnifeNumber": 10, "MaxKnifeNumber": 11,
            "MinTargetRotatingSpeed": 150, "MaxTargetRotatingSpeed": 151,
            "CoinFrequency": 1, "minCoinNumber": 3, "maxCoinNumber": 4,
            "StaticKnifeFrequency": 1, "minStaticKnifeNumber": 2, "maxStaticKnifeNumber": 3,
            "ObstacleFrequency": 1, "minObstacleNumber": 1, "maxObstacleNumber": 2,
            "LerpTypes": ["Liner", "EaseInOutQuad", "EaseInOutQuart"]}]})";
        std::ofstream(config() / "bosses.json") << R"({"bosses": [{
            "BossName": "Ember", "BossSprite": "boss_0", "FinishedState": 900000,
            "KnifeNumber": 8, "MinRotatingSpeed": 120, "MaxRotatingSpeed": 200,
            "CoinNumber": 1, "StaticKnifeNumber": 1, "ObstacleNumber": 1,
            "LerpTypes": ["EaseInOutQuart"]}]})";
        std::ofstream(config() / "checkpoints.json") << R"({"levels": []})";
    }

    fs::path path_;
};

// ---- the two ways of running the game ---------------------------------------------------------

// Times the render step inside a frame: one mark just before the renderer's system, one just
// after it.
class RenderStopwatch {
public:
    explicit RenderStopwatch(eng::Engine& engine) : engine_(engine) {
        render_ = engine.Services().Get<eng::RenderSystem>();
        engine.RemoveSystem(*render_);
        engine.AddSystem(before_);
        engine.AddSystem(*render_);
        engine.AddSystem(after_);
    }
    ~RenderStopwatch() {
        engine_.RemoveSystem(after_);
        engine_.RemoveSystem(before_);
    }
    RenderStopwatch(const RenderStopwatch&) = delete;
    RenderStopwatch& operator=(const RenderStopwatch&) = delete;

    Clock::duration last() const { return after_.at - before_.at; }
    eng::RenderSystem& render() { return *render_; }

private:
    struct Mark final : eng::ISystem {
        void Render() override { at = Clock::now(); }
        Clock::time_point at;
    };
    eng::Engine& engine_;
    eng::RenderSystem* render_ = nullptr;
    Mark before_;
    Mark after_;
};

// The game as `rimblade --headless` runs it: the app's own services, the recording renderer.
class HeadlessGame {
public:
    HeadlessGame() : services_(rimblade::AppMode::Headless, folder_.data()) {
        std::vector<std::string> errors;
        if (!services_.RegisterGameScenes(errors, folder_.config())) {
            throw std::runtime_error(errors.empty() ? "content refused" : errors.front());
        }
    }
    eng::Engine& engine() { return services_.engine(); }

private:
    BenchFolder folder_;
    rimblade::GameServices services_;
};

// The same game drawn by SDL's software renderer into an offscreen picture of the headless
// size. The wiring follows the app's headless services, with the SDL renderer in place of the
// recording one.
class SoftwareGame {
public:
    SoftwareGame()
        : prefs_(folder_.data(), [](std::string_view) {}),
          renderer_(kWidth, kHeight),
          localClock_(),
          physics_(engine_),
          input_(engine_),
          renderSystem_(engine_, renderer_),
          ui_(engine_),
          fx_(engine_) {
        eng::ServiceRegistry& services = engine_.Services();
        services.Register<eng::Preferences>(&prefs_);
        services.Register<eng::ILocalClock>(&localClock_);
        services.Register<eng::IAudioBackend>(&audio_);
        scenes::GameplayScene::Register(engine_, scenes::GameplayConfig::Load(folder_.config()));
    }
    ~SoftwareGame() {
        // The objects go while the services they let go of are still there.
        std::vector<eng::Ref<eng::GameObject>> roots;
        for (eng::GameObject* object : engine_.scene().objects()) {
            if (object->transform().parent() == nullptr) {
                roots.emplace_back(object);
            }
        }
        for (const auto& root : roots) {
            if (root && !root->isDestroying()) {
                engine_.scene().DestroyImmediate(*root);
            }
        }
    }
    SoftwareGame(const SoftwareGame&) = delete;
    SoftwareGame& operator=(const SoftwareGame&) = delete;

    eng::Engine& engine() { return engine_; }
    eng::SdlRenderer& renderer() { return renderer_; }

private:
    BenchFolder folder_;
    eng::Preferences prefs_;
    eng::RecordingAudioBackend audio_;
    eng::SdlRenderer renderer_;
    eng::Engine engine_;
    eng::LocalClock localClock_;
    eng::PhysicsWorld physics_;
    eng::Input input_;
    eng::RenderSystem renderSystem_;
    eng::UiSystem ui_;
    eng::FxSystem fx_;
};

// ---- playing a level ----------------------------------------------------------------------

template <class Done>
bool FramesUntil(eng::Engine& engine, Done done, int limit = 900) {
    for (int i = 0; i < limit && !done(); ++i) {
        engine.Frame();
    }
    return done();
}

// The knife in the throw position with touch enabled.
DynamicKnifeController* ReadyKnife() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GetGameState() != GameState::Playing || game->disableTouch) {
        return nullptr;
    }
    DynamicKnifeController* knife = game->currentDynamicKnifeControl.get();
    if (knife == nullptr || !knife->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    const eng::Vec2 offset = knife->transform().position().xy() - game->knifePosition;
    return offset.Length() < 0.01f ? knife : nullptr;
}

// Nothing tagged as a knife or obstacle within `degrees` of the bottom of the target, where
// throws land.
bool PathClear(float degrees) {
    const eng::Transform& target = GameManager::Instance()->targetControl->transform();
    for (const eng::Transform* child : target.children()) {
        if (!child->gameObject().activeInHierarchy() || !child->gameObject().CompareTag("Finish")) {
            continue;
        }
        const eng::Vec2 d = child->position().xy() - target.position().xy();
        const float angle = std::atan2(d.y, d.x) * eng::kRad2Deg;
        if (std::abs(eng::DeltaAngle(angle, -90.0f)) < degrees) {
            return false;
        }
    }
    return true;
}

// From whatever screen the scene shows into play with a knife ready (the title form waits for
// its Play button).
void EnterPlaying(eng::Engine& engine) {
    if (!FramesUntil(
            engine, [] { return GameManager::Instance() != nullptr; }, 10)) {
        throw std::runtime_error("no game manager");
    }
    engine.RunFrames(2);
    if (GameManager::Instance()->GetGameState() == GameState::Prepare) {
        GameManager::Instance()->PlayingGame();
    }
    if (!FramesUntil(engine, [] { return ReadyKnife() != nullptr; })) {
        throw std::runtime_error("no knife came into place");
    }
}

void Reload(eng::Engine& engine) {
    engine.LoadScene(scenes::GameplayScene::kName);
    engine.Frame();
    EnterPlaying(engine);
}

// Waits for a clear path, throws and waits for the knife to stick. False when it failed.
bool ThrowOne(eng::Engine& engine) {
    if (!FramesUntil(engine, [] { return ReadyKnife() != nullptr && PathClear(25.0f); })) {
        return false;
    }
    DynamicKnifeController* knife = ReadyKnife();
    engine.Services().Get<eng::Input>()->QueueTap(kTapPoint);
    const eng::Transform* target = &GameManager::Instance()->targetControl->transform();
    return FramesUntil(
               engine,
               [&] { return knife->transform().parent() == target || knife->hitOtherKnife; },
               120) &&
           !knife->hitOtherKnife;
}

// A level in play with `stuck` knives in the target, every rim object placed, the effects of
// the hits over and the knife waiting in the throw position.
void SteadyLevel(eng::Engine& engine, int stuck) {
    engine.LoadScene(scenes::GameplayScene::kName);
    engine.Frame();
    EnterPlaying(engine);
    engine.RunFrames(60);
    for (int i = 0; i < stuck; ++i) {
        if (!ThrowOne(engine)) {
            throw std::runtime_error("a set-up throw failed");
        }
    }
    engine.RunFrames(180);
    if (ReadyKnife() == nullptr) {
        throw std::runtime_error("the level is not waiting for a throw");
    }
}

constexpr int kStuckKnives = 5;

void ReportFrames(benchmark::State& state, const Tally& tally, eng::Engine& engine) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(tally.allocations) / frames;
    state.counters["commands"] =
        static_cast<double>(engine.Services().Get<eng::RenderSystem>()->lastFrame().Size());
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
    if (GameManager::Instance() == nullptr ||
        GameManager::Instance()->GetGameState() != GameState::Playing) {
        state.SkipWithError("the level left play while measured");
    }
}

// ---- 1. a throw -------------------------------------------------------------------------------

// From the tap to the knife sticking. Each level's first throw is counted apart: its hit makes
// the level's first hit effect (and a coin on the way the coin's burst). The argument is the
// pause before each throw in frames: none (as fast as the path clears), or long enough for the
// last hit's effect to have ended.
//
// The game's memory is recycled (objects, their lists, particle storage, delayed calls), so
// what a throw takes from the heap is what play has not needed before: the first levels of a
// run fill the recycled stock up to what a level takes at most. The first kWarmUpThrows throws
// of a case (some levels, with every kind of throw) are therefore counted apart, as
// "allocs/warm-up" per throw, and the figures of the three kinds come from the throws after
// them.
// Throws of one kind and what they cost together.
struct ThrowTally {
    Tally tally;
    long long throws = 0;
    long long objects = 0;
    void Report(benchmark::State& state, const std::string& kind) const {
        const double n = throws > 0 ? static_cast<double>(throws) : 1.0;
        state.counters["allocs/" + kind] = static_cast<double>(tally.allocations) / n;
        state.counters["objects/" + kind] = static_cast<double>(objects) / n;
    }
};

constexpr int kWarmUpThrows = 30;

// Plays throws at a pace and sorts what each cost into its kind.
class ThrowRun {
public:
    ThrowRun(eng::Engine& engine, int pause) : engine_(engine), pause_(pause) { Reload(engine); }

    // One throw; its time from the tap to the end of its flight. `warmUp` counts it apart.
    Clock::duration Throw(bool warmUp) {
        // A player's pace lets the effects of the last hit end first.
        engine_.RunFrames(pause_);
        // Two knives stay unthrown so that the level never ends in the measured part.
        while (GameManager::Instance()->knifeCount < 3 ||
               !FramesUntil(engine_, [] { return ReadyKnife() != nullptr && PathClear(25.0f); })) {
            Reload(engine_);
            fresh_ = true;
        }
        DynamicKnifeController* knife = ReadyKnife();
        const eng::Transform* target = &GameManager::Instance()->targetControl->transform();
        const auto objectsBefore = static_cast<long long>(engine_.scene().objects().size());
        const int coinsBefore = Tessaro::CoinManager::Instance()->Coins();
        Tally measured;
        const auto start = Clock::now();
        measured.Begin(!fresh_ && !warmUp);
        engine_.Services().Get<eng::Input>()->QueueTap(kTapPoint);
        int flight = 0;
        while (flight < 120 && knife->transform().parent() != target && !knife->hitOtherKnife) {
            engine_.Frame();
            ++flight;
        }
        measured.End();
        const Clock::duration took = Clock::now() - start;
        ThrowTally& kind = warmUp                                                     ? warmUp_
                           : fresh_                                                   ? first
                           : Tessaro::CoinManager::Instance()->Coins() != coinsBefore ? coin
                                                                                      : plain;
        kind.throws += 1;
        kind.tally.allocations += measured.allocations;
        kind.objects += static_cast<long long>(engine_.scene().objects().size()) - objectsBefore;
        if (!warmUp) {
            frames += flight;
        }
        if (knife->hitOtherKnife || knife->transform().parent() != target) {
            failures += warmUp ? 0 : 1;
            Reload(engine_);
            fresh_ = true;
        } else {
            fresh_ = false;
        }
        return took;
    }

    void Report(benchmark::State& state) const {
        const long long throws = first.throws + coin.throws + plain.throws;
        state.counters["frames/throw"] =
            static_cast<double>(frames) / static_cast<double>(throws > 0 ? throws : 1);
        first.Report(state, "1st");
        coin.Report(state, "coin");
        plain.Report(state, "plain");
        warmUp_.Report(state, "warm-up");
        state.counters["plain"] = static_cast<double>(plain.throws);
        state.counters["failed"] = static_cast<double>(failures);
    }

    // A level's first throw; a later one whose knife collected a coin on its way (the coin's
    // death effect and the wallet's label are made then); a later one that met only the target.
    ThrowTally first, coin, plain;
    long long frames = 0, failures = 0;

private:
    eng::Engine& engine_;
    int pause_;
    bool fresh_ = true;
    ThrowTally warmUp_;
};

void BM_Throw(benchmark::State& state) {
    HeadlessGame game;
    ThrowRun run(game.engine(), static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpThrows; ++i) {
        run.Throw(true);
    }
    for (auto _ : state) {
        state.SetIterationTime(Seconds(run.Throw(false)));
    }
    run.Report(state);
}
BENCHMARK(BM_Throw)->UseManualTime()->Iterations(200)->Arg(0)->Arg(90);

// ---- 2 and 3. a playing frame on the recording renderer ---------------------------------------

// The whole frame: input, logic, physics, effects, the draw list and its hand-over to the
// recording renderer.
void BM_PlayingFrame(benchmark::State& state) {
    HeadlessGame game;
    eng::Engine& engine = game.engine();
    SteadyLevel(engine, kStuckKnives);
    Tally tally;
    tally.Begin();
    for (auto _ : state) {
        engine.Frame();
    }
    tally.End();
    ReportFrames(state, tally, engine);
}
BENCHMARK(BM_PlayingFrame);

// The same frames with the render step (gathering the sprites, the UI and the particles into
// the draw list, sorting it, handing it over) taken out of the time.
void BM_PlayingLogicAndPhysics(benchmark::State& state) {
    HeadlessGame game;
    eng::Engine& engine = game.engine();
    SteadyLevel(engine, kStuckKnives);
    RenderStopwatch stopwatch(engine);
    Tally tally;
    for (auto _ : state) {
        const auto start = Clock::now();
        tally.Begin();
        engine.Frame();
        tally.End();
        state.SetIterationTime(Seconds(Clock::now() - start - stopwatch.last()));
    }
    ReportFrames(state, tally, engine);
}
BENCHMARK(BM_PlayingLogicAndPhysics)->UseManualTime();

// Only the render step of those frames.
void BM_PlayingDrawList(benchmark::State& state) {
    HeadlessGame game;
    eng::Engine& engine = game.engine();
    SteadyLevel(engine, kStuckKnives);
    RenderStopwatch stopwatch(engine);
    Tally tally;
    for (auto _ : state) {
        tally.Begin();
        engine.Frame();
        tally.End();
        state.SetIterationTime(Seconds(stopwatch.last()));
    }
    ReportFrames(state, tally, engine);
}
BENCHMARK(BM_PlayingDrawList)->UseManualTime();

// ---- 4. the software renderer against plain SDL calls ----------------------------------------

void BM_SoftwareFrame(benchmark::State& state) {
    SoftwareGame game;
    eng::Engine& engine = game.engine();
    SteadyLevel(engine, kStuckKnives);
    Tally tally;
    tally.Begin();
    for (auto _ : state) {
        engine.Frame();
    }
    tally.End();
    ReportFrames(state, tally, engine);
}
BENCHMARK(BM_SoftwareFrame);

// The draw list of a steady frame as SDL vertex batches, made once and issued every frame: the
// least a frame of this picture can cost on this renderer.
struct DirectFrame {
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    DirectFrame(eng::SdlRenderer& renderer, const eng::DrawList& list, eng::Color clear) {
        const eng::Letterbox box = renderer.Output();
        const eng::PixelRect& view = box.Viewport();
        picture = SDL_Rect{static_cast<int>(view.x), static_cast<int>(view.y),
                           static_cast<int>(view.w), static_cast<int>(view.h)};
        clearColor = SDL_Color{Byte(clear.r), Byte(clear.g), Byte(clear.b), 255};
        const eng::ScreenMapping world =
            eng::MappingFor(eng::DrawLayer::World, list.GetCamera(), view);
        const eng::ScreenMapping ui = eng::MappingFor(eng::DrawLayer::UI, list.GetCamera(), view);
        for (const eng::DrawCommand& c : list.Commands()) {
            SDL_Texture* texture = renderer.NativeTexture(c.texture);
            if (batches.empty() || batches.back().texture != texture) {
                batches.push_back(Batch{texture, {}, {}});
            }
            eng::ScreenQuad quad;
            eng::BuildScreenQuad(c, c.layer == eng::DrawLayer::UI ? ui : world, quad);
            Batch& b = batches.back();
            const int base = static_cast<int>(b.vertices.size());
            const SDL_Color color{Byte(c.tint.r), Byte(c.tint.g), Byte(c.tint.b), Byte(c.tint.a)};
            for (int i = 0; i < 4; ++i) {
                b.vertices.push_back(SDL_Vertex{SDL_FPoint{quad.corner[i].x, quad.corner[i].y},
                                                color, SDL_FPoint{quad.uv[i].x, quad.uv[i].y}});
            }
            for (int i : {0, 1, 2, 0, 2, 3}) {
                b.indices.push_back(base + i);
            }
        }
    }

    static Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); }

    void Draw(SDL_Renderer* r) const {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderFillRect(r, &picture);
        SDL_RenderSetClipRect(r, &picture);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const Batch& b : batches) {
            SDL_RenderGeometry(r, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        }
        SDL_RenderPresent(r);
    }

    SDL_Rect picture{};
    SDL_Color clearColor{};
    std::vector<Batch> batches;
};

void BM_SoftwareDirect(benchmark::State& state) {
    SoftwareGame game;
    eng::Engine& engine = game.engine();
    SteadyLevel(engine, kStuckKnives);
    const eng::RenderSystem& render = *engine.Services().Get<eng::RenderSystem>();
    const DirectFrame direct(game.renderer(), render.lastFrame(), render.clearColor());
    SDL_Renderer* native = game.renderer().NativeRenderer();
    for (auto _ : state) {
        direct.Draw(native);
    }
    state.counters["batches"] = static_cast<double>(direct.batches.size());
    state.counters["commands"] = static_cast<double>(render.lastFrame().Size());
}
BENCHMARK(BM_SoftwareDirect);

// ---- 5. the UI manager and the sound manager ----------------------------------------------

// The UI manager's frame work alone, called on the steady level.
void BM_UiManagerUpdate(benchmark::State& state) {
    HeadlessGame game;
    eng::Engine& engine = game.engine();
    SteadyLevel(engine, kStuckKnives);
    UIManager* ui = UIManager::Instance();
    Tally tally;
    tally.Begin();
    for (auto _ : state) {
        ui->Update();
    }
    tally.End();
    state.counters["allocs/frame"] =
        static_cast<double>(tally.allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiManagerUpdate);

// A manager's share of the frame: blocks of frames with it and without it, alternating on the
// same level, so that both halves see the same objects and the same memory. The sound manager
// has no frame work of its own (the one-shots and the music go through the audio backend only
// when something happens); its share shows what measuring alone leaves over. The time is that
// of the frames with the manager; the counters give both halves and their difference, in us.
void ManagerShare(benchmark::State& state, eng::Component& manager) {
    eng::Engine& engine = manager.engine();
    constexpr int kBlock = 50;
    Clock::duration with{}, without{};
    Tally tally;
    for (auto _ : state) {
        const auto start = Clock::now();
        tally.Begin();
        engine.RunFrames(kBlock);
        tally.End();
        const auto middle = Clock::now();
        manager.SetEnabled(false);
        const auto off = Clock::now();
        engine.RunFrames(kBlock);
        const auto end = Clock::now();
        manager.SetEnabled(true);
        with += middle - start;
        without += end - off;
        state.SetIterationTime(Seconds(middle - start) / kBlock);
    }
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    const double withUs = Seconds(with) * 1e6 / frames;
    const double withoutUs = Seconds(without) * 1e6 / frames;
    state.counters["with_us"] = withUs;
    state.counters["without_us"] = withoutUs;
    state.counters["share_us"] = withUs - withoutUs;
    state.counters["allocs/frame"] = static_cast<double>(tally.allocations) / frames;
    if (GameManager::Instance()->GetGameState() != GameState::Playing) {
        state.SkipWithError("the level left play while measured");
    }
}
void BM_UiManagerShare(benchmark::State& state) {
    HeadlessGame game;
    SteadyLevel(game.engine(), kStuckKnives);
    ManagerShare(state, *UIManager::Instance());
}
BENCHMARK(BM_UiManagerShare)->UseManualTime()->Iterations(100);
void BM_SoundManagerShare(benchmark::State& state) {
    HeadlessGame game;
    SteadyLevel(game.engine(), kStuckKnives);
    ManagerShare(state, *Tessaro::SoundManager::Instance());
}
BENCHMARK(BM_SoundManagerShare)->UseManualTime()->Iterations(100);

// ---- the summary ----------------------------------------------------------------------------

// Prints as usual and keeps the medians and their counters for the closing lines.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A single repetition has no aggregates: its one run stands in.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (single || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
                const std::string name = run.run_name.function_name +
                                         (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                medians[name] = run.GetAdjustedRealTime();
                for (const auto& [counterName, counter] : run.counters) {
                    counters[name][counterName] = counter.value;
                }
            }
        }
    }
    double Median(const std::string& name) const {
        const auto it = medians.find(name);
        return it == medians.end() ? -1.0 : it->second;
    }
    double Counter(const std::string& name, const std::string& counter) const {
        const auto it = counters.find(name);
        if (it == counters.end()) {
            return -1.0;
        }
        const auto c = it->second.find(counter);
        return c == it->second.end() ? -1.0 : c->second;
    }

    std::map<std::string, double> medians;  // in the unit each case reports (us here)
    std::map<std::string, std::map<std::string, double>> counters;
};

void Summarise(const MedianReporter& r) {
    const double frame = r.Median("BM_PlayingFrame");
    const double logic = r.Median("BM_PlayingLogicAndPhysics");
    const double ours = r.Median("BM_SoftwareFrame");
    const double direct = r.Median("BM_SoftwareDirect");
    for (const char* pace : {"BM_Throw/0", "BM_Throw/90"}) {
        std::cout << (pace == std::string("BM_Throw/0") ? "\nthrows back to back: "
                                                        : "throws at a player's pace: ")
                  << r.Median(pace) << " us from tap to sticking; objects and allocations per "
                  << "throw: " << r.Counter(pace, "objects/plain") << " and "
                  << r.Counter(pace, "allocs/plain") << " meeting only the target, "
                  << r.Counter(pace, "objects/coin") << " and " << r.Counter(pace, "allocs/coin")
                  << " through a coin, " << r.Counter(pace, "objects/1st") << " and "
                  << r.Counter(pace, "allocs/1st") << " for a level's first\n";
    }
    std::cout << "playing frame, logic and physics: " << logic << " us (goal < 50 us)\n";
    std::cout << "playing frame, whole on the recording renderer: " << frame << " us, "
              << r.Counter("BM_PlayingFrame", "allocs/frame")
              << " allocations per frame (goal <= 50 us, none)\n";
    if (ours > 0 && direct > 0) {
        std::cout << "playing frame on the software renderer over direct SDL calls: "
                  << ours / direct << "x (goal <= 1.1x)\n";
    }
    std::cout << "UI manager: " << r.Median("BM_UiManagerUpdate") << " us per Update; "
              << r.Counter("BM_UiManagerShare", "share_us") << " us of a frame of "
              << r.Counter("BM_UiManagerShare", "with_us") << " us\n";
    std::cout << "sound manager: " << r.Counter("BM_SoundManagerShare", "share_us")
              << " us of a frame of " << r.Counter("BM_SoundManagerShare", "with_us") << " us\n";
}

}  // namespace

int main(int argc, char** argv) {
    tMainThread = true;
    counting_new::Observe(TraceAllocation);
    if (const char* trace = std::getenv("GAME_BENCH_TRACE")) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before any allocation is traced
        gTraceLeft = std::atoi(trace);
    }
    // Interleaved repetitions with their medians, in microseconds, unless the command line says
    // otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string unit = "--benchmark_time_unit=us";
    args.insert(args.begin() + 1,
                {repetitions.data(), interleave.data(), aggregates.data(), unit.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Summarise(reporter);
    benchmark::Shutdown();
    return 0;
}
