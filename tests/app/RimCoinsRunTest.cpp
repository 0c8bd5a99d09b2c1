// Coins on the rim through the rimblade executable, on content folders of their own: the last
// knife collects the coin it lands in whichever frame it is thrown, and a level whose rim
// is being filled while play has already begun gives no coin without a throw.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/RunRimblade.h"

namespace rimblade {
namespace {

using nlohmann::json;
using test::States;

struct RimLevel {
    int knives = 1;
    int speed = 0;  // degrees per second; 0 leaves the target standing
    int coins = 0;
    int staticKnives = 0;
    int obstacles = 0;
};

class RimCoinsRunTest : public ::testing::Test {
protected:
    // Every level is `level`; the only boss is out of reach.
    void WriteContent(const RimLevel& level) {
        const auto folder = dir_.path() / "config";
        std::filesystem::create_directories(folder);
        const json range = test::RangeJson({.knives = level.knives,
                                            .minSpeed = level.speed,
                                            .maxSpeed = level.speed,
                                            .coinFrequency = 1,
                                            .coins = level.coins,
                                            .staticKnifeFrequency = 1,
                                            .staticKnives = level.staticKnives,
                                            .obstacleFrequency = 1,
                                            .obstacles = level.obstacles,
                                            .lerpTypes = {"Liner", "EaseInOutQuint"}});
        std::ofstream(folder / "levels.json") << json{{"ranges", {range}}}.dump();
        std::ofstream(folder / "bosses.json") << json{{"bosses", {test::FarAwayBoss()}}}.dump();
        std::ofstream(folder / "checkpoints.json") << json{{"levels", {1}}}.dump();
        environment_ = {"RIMBLADE_CONFIG_DIR=" + folder.string()};
    }
    // Files and a data folder of the run's own, so each starts at the first launch and runs
    // may go side by side.
    test::RunResult RunScript(const std::string& script, int run) const {
        const std::string name = std::to_string(run);
        const auto scriptFile = dir_.path() / ("script" + name + ".txt");
        std::ofstream(scriptFile) << script;
        const auto data = dir_.path() / ("data" + name);
        return test::RunRimblade({"--headless", "--data-dir", data.string(), "--seed", "7",
                                  "--script", scriptFile.string()},
                                 dir_.path() / ("out" + name + ".txt"), environment_);
    }

    test::TempDir dir_;
    std::vector<std::string> environment_;
};

// A standing target with a coin on each of its 16 rim points, one knife: the knife lands in
// the bottom coin and finishes the level. Twelve consecutive tap frames meet every phase of
// the physics steps (one frame in six has none) twice.
TEST_F(RimCoinsRunTest, TheLastKnifeCollectsTheCoinItLandsInAtEveryTapFrame) {
    WriteContent({.knives = 1, .speed = 0, .coins = 16});
    constexpr int kFirstWait = 65;  // touch is back a second after the level was prepared
    std::vector<std::future<test::RunResult>> runs;
    for (int wait = kFirstWait; wait < kFirstWait + 12; ++wait) {
        const std::string script =
            "until_clickable playBtn 5\n"
            "click playBtn\n"
            "until Playing 5\n"
            "wait " +
            std::to_string(wait) +
            "\n"
            "state\n"
            "tap\n"
            "until FinishState 5\n"
            "wait 30\n"
            "state\n";
        runs.push_back(std::async(std::launch::async,
                                  [this, script, wait] { return RunScript(script, wait); }));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(kFirstWait + static_cast<int>(i));
        const auto run = runs[i].get();
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const auto states = States(run.out);
        ASSERT_EQ(states.size(), 2u) << run.out;
        EXPECT_EQ(states[1]["gameState"], "FinishState");
        EXPECT_EQ(states[1]["coins"].get<int>(), states[0]["coins"].get<int>() + 1) << run.out;
    }
}

// Play pressed in the level's first frame, while its 16 rim objects are still being placed
// one a frame on a fast target: no coin is collected while nothing is thrown.
TEST_F(RimCoinsRunTest, PlayInTheFirstFrameOfAFullRimGivesNoCoinWithoutAThrow) {
    WriteContent({.knives = 3, .speed = 300, .coins = 6, .staticKnives = 6, .obstacles = 4});
    const auto run = RunScript(
        "until_clickable playBtn 5\n"
        "state\n"
        "click playBtn\n"
        "until Playing 5\n"
        "wait_s 4\n"
        "state\n",
        0);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_LE(states[0]["frame"].get<int>(), 2) << "Play was pressed after the rim was filled";
    EXPECT_EQ(states[1]["gameState"], "Playing");
    EXPECT_EQ(states[1]["coins"], states[0]["coins"]) << run.out;
}

}  // namespace
}  // namespace rimblade
