// The scene reload between levels, as the headless game does it: the frame that applies the
// load of "Gameplay" (the old level's objects destroyed, the new level built from the shipped
// content, every new object woken) with the next level's first Update; a plain frame of the
// level just loaded, for comparison; and the same reload after a level's frames.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "engine/core/Engine.h"
#include "scenes/GameplayScene.h"
#include "src/game/GameManager.h"

namespace {

namespace fs = std::filesystem;

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "rimblade-reload-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        path_ = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The shipped game on the app's headless services, a level in play.
class HeadlessGame {
public:
    HeadlessGame() : services_(rimblade::AppMode::Headless, folder_.path()) {
        std::vector<std::string> errors;
        if (!services_.RegisterGameScenes(errors)) {
            throw std::runtime_error(errors.empty() ? "content refused" : errors.front());
        }
        Reload();
        engine().RunFrames(60);
    }
    eng::Engine& engine() { return services_.engine(); }
    void Reload() {
        engine().LoadScene(scenes::GameplayScene::kName);
        engine().Frame();
    }

private:
    DataFolder folder_;
    rimblade::GameServices services_;
};

// About the frames of a level between two reloads (five seconds at 60 frames a second).
constexpr int kLevelFrames = 300;

void BM_SceneReload(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.Reload();
    }
    if (GameManager::Instance() == nullptr) {
        state.SkipWithError("no game manager after the reload");
    }
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

void BM_FrameAfterReload(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.engine().Frame();
    }
}
BENCHMARK(BM_FrameAfterReload)->Unit(benchmark::kMillisecond);

// The reload as the game meets it: after the frames of a level, which leave the old level's
// objects and the recycled memory out of the caches. A fixed count keeps the untimed frames short.
void BM_SceneReloadAfterPlay(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        state.PauseTiming();
        game.engine().RunFrames(kLevelFrames);
        state.ResumeTiming();
        game.Reload();
    }
}
BENCHMARK(BM_SceneReloadAfterPlay)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
