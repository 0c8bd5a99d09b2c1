// A headless run that reads nothing of its frames but the screenshots builds no draw list for
// the frames in between; the frames it does look at are complete: the same game, the same
// pictures, byte for byte, as a run that built every frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "platform/headless/RecordingRenderer.h"
#include "scenes/GameplayScene.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a run leaves behind: its pictures, what the bot and the game said, and how many of its
// frames the renderer was handed empty or drew into pixels.
struct RunResult {
    std::vector<std::vector<char>> pictures;  // every few seconds, then the failed throw's
    std::string botLines;
    std::vector<std::string> log;
    int frames = 0;
    int emptyFrames = 0;
    int drawnIntoPixels = 0;
};

constexpr int kFrames = 60 * 30;
constexpr int kPictureEvery = 60 * 7 + 13;  // mid-throw, mid-flight and on the menus alike

// The app's headless services with the shipped bot, missing now and then so throws fail (each
// failure writes the game's own screenshot), for half a minute of play; a picture is asked for
// every few seconds on top.
RunResult Play(bool keepEveryFrame) {
    test::TempDir folder;
    RunResult result;
    GameServices services(AppMode::Headless, folder.path());
    std::vector<std::string> errors;
    if (!services.RegisterGameScenes(errors)) {
        ADD_FAILURE() << (errors.empty() ? "no scenes" : errors.front());
        return result;
    }
    services.KeepEveryFrame(keepEveryFrame);
    eng::Engine& engine = services.engine();
    engine.random().InitState(7);
    if (!engine.LoadScene(scenes::GameplayScene::kName)) {
        ADD_FAILURE() << "no play scene";
        return result;
    }
    std::ostringstream lines;
    AutoplayOptions options;
    options.missRate = 0.3f;
    options.seed = 7;
    Autoplay bot(services, lines, options);
    const auto& renderer = dynamic_cast<const eng::RecordingRenderer&>(services.renderer());
    std::vector<fs::path> asked;
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame % kPictureEvery == 0) {
            asked.push_back(folder.path() / ("picture-" + std::to_string(frame) + ".png"));
            std::string reason;
            EXPECT_TRUE(services.RequestScreenshot(
                asked.back().string(),
                [](bool ok, const std::string& why) { EXPECT_TRUE(ok) << why; }, reason))
                << reason;
        }
        bot.BeforeFrame();
        engine.Frame();
        ++result.frames;
        result.emptyFrames += renderer.lastFrame().Commands().empty() ? 1 : 0;
    }
    asked.push_back(folder.path() / "screenshot.png");
    for (const fs::path& picture : asked) {
        result.pictures.push_back(Bytes(picture));
        EXPECT_FALSE(result.pictures.back().empty()) << picture << " was not written";
    }
    EXPECT_GT(bot.levelsFailed(), 0) << "no throw failed, so the game wrote no screenshot";
    result.drawnIntoPixels = static_cast<int>(renderer.rasterisedFrameCount());
    result.botLines = lines.str();
    result.log = engine.log().lines();
    return result;
}

TEST(UnwatchedFrameTest, FramesLookedAtAfterUnwatchedOnesAreTheOnesEveryFrameBuiltWouldGive) {
    const RunResult watched = Play(true);
    const RunResult unwatched = Play(false);
    ASSERT_FALSE(watched.pictures.empty());
    EXPECT_EQ(watched.emptyFrames, 0);
    // Only the frames pictures were taken of were built.
    EXPECT_EQ(unwatched.emptyFrames, unwatched.frames - unwatched.drawnIntoPixels);
    EXPECT_EQ(unwatched.botLines, watched.botLines);
    EXPECT_EQ(unwatched.log, watched.log);
    ASSERT_EQ(unwatched.pictures.size(), watched.pictures.size());
    for (std::size_t i = 0; i < watched.pictures.size(); ++i) {
        EXPECT_TRUE(unwatched.pictures[i] == watched.pictures[i])
            << "picture " << i << " differs (" << unwatched.pictures[i].size() << " and "
            << watched.pictures[i].size() << " bytes)";
    }
}

}  // namespace
}  // namespace rimblade
