// Odd saved progress through the rimblade executable: whatever the store holds for the level
// and boss checkpoints, the launch resumes a level with knives that goes into play, and the
// level after it does too.

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/RunRimblade.h"

namespace rimblade {
namespace {

using nlohmann::json;
using test::LinesWith;

// The two ends of int: one step below the first or above the second overflows, so these values
// show up any unguarded sum on a stored level.
constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// One case of the table. An empty optional leaves its key out of the store, which is a different
// start from a stored 0, so checkpoint0 has to hold a real zero.
struct Stored {
    const char* what;
    std::optional<int> boss;        // BOSS_SAVED_STATE, when stored
    std::optional<int> checkpoint;  // STATE_SAVED_POINT, when stored
    int resumed;                    // the level the launch plays
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Stored.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.what;
}

json Boss(int finishedState) {
    return {{"BossName", "Boss " + std::to_string(finishedState)},
            {"BossSprite", "boss_0"},
            {"FinishedState", finishedState},
            {"KnifeNumber", 1},
            {"MinRotatingSpeed", 60},
            {"MaxRotatingSpeed", 61},
            {"CoinNumber", 0},
            {"StaticKnifeNumber", 0},
            {"ObstacleNumber", 0},
            {"LerpTypes", {"Liner"}}};
}

class StoredProgressTest : public ::testing::TestWithParam<Stored> {
protected:
    // One knife a level, bosses after levels 5 and 10, which are also the checkpoints.
    void WriteContent() {
        const auto folder = dir_.path() / "config";
        std::filesystem::create_directories(folder);
        const json range = test::RangeJson({.knives = 1, .minSpeed = 60, .maxSpeed = 61});
        // In nlohmann's brace syntax a list that is not made of string-keyed pairs becomes an
        // array, so {range} is a list of one range and {5, 10} a list of two levels. The unnamed
        // stream closes at the end of its statement, so the text is on disk before the executable
        // starts.
        std::ofstream(folder / "levels.json") << json{{"ranges", {range}}}.dump();
        std::ofstream(folder / "bosses.json") << json{{"bosses", {Boss(5), Boss(10)}}}.dump();
        std::ofstream(folder / "checkpoints.json") << json{{"levels", {5, 10}}}.dump();
        // Only this line points the run at the written content, so WriteContent has to come before
        // RunScript.
        environment_ = {"RIMBLADE_CONFIG_DIR=" + folder.string()};
    }
    void WriteStore(const Stored& s) {
        std::filesystem::create_directories(data());
        json store = {{"xxx", 1}, {"MORVANT_COINS", 300}};
        // Written only when the case sets it, so that absent stays distinct from zero.
        if (s.boss) {
            store["BOSS_SAVED_STATE"] = *s.boss;
        }
        if (s.checkpoint) {
            store["STATE_SAVED_POINT"] = *s.checkpoint;
        }
        std::ofstream(data() / "prefs.json") << store.dump();
    }
    // Both folders and the seed are the same for each case, so cases differ only in what the store
    // holds.
    test::RunResult RunScript(const std::string& script) {
        const auto scriptFile = dir_.path() / "script.txt";
        std::ofstream(scriptFile) << script;
        return test::RunRimblade({"--headless", "--data-dir", data().string(), "--seed", "7",
                                  "--script", scriptFile.string()},
                                 dir_.path() / "out.txt", environment_);
    }
    std::filesystem::path data() const { return dir_.path() / "data"; }

    // GoogleTest builds a new fixture for each parameter, so a case has its own folder object and
    // starts with an empty environment.
    test::TempDir dir_;
    std::vector<std::string> environment_;
};

// The title's Play, a throw that finishes the one-knife level, and the next scene in play.
constexpr const char* kResumeAndPlayOn =
    "until_clickable playBtn 5\n"
    "state\n"
    "click playBtn\n"
    "until Playing 5\n"
    "state\n"
    "wait 65\n"
    "tap\n"
    "until FinishState 5\n"
    "until_loads 2 5\n"
    "until Playing 5\n"
    "state\n";

TEST_P(StoredProgressTest, ResumesALevelWithKnivesAndPlaysOnIntoTheNext) {
    const Stored& stored = GetParam();
    WriteContent();
    WriteStore(stored);
    const auto run = RunScript(kResumeAndPlayOn);
    // On failure the script's own output is the only clue to the step that gave up, so it goes
    // into the message.
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<json> states;
    for (const auto& line : LinesWith(run.out, "state: ")) {
        states.push_back(json::parse(line));
    }
    // The script has three state commands: on the title, in the resumed level and in the level
    // after it. A shorter list must stop here, before the indexing below.
    ASSERT_EQ(states.size(), 3u) << run.out;
    EXPECT_EQ(states[0]["currentState"], stored.resumed);
    EXPECT_GT(states[0]["knifeCount"].get<int>(), 0) << states[0];
    EXPECT_EQ(states[1]["gameState"], "Playing");
    EXPECT_EQ(states[2]["gameState"], "Playing");
    EXPECT_GT(states[2]["knifeCount"].get<int>(), 0) << states[2];
}

// The expected level follows the checkpoint alone: above 0 it is taken as stored, so 7 gives 7 and
// 12 gives 12, while absent, 0 or negative gives 1. The boss value never changes it, as 10 beside
// checkpoint 7 still gives 7. Names may hold only letters, digits and underscores, hence
// bossMinus7.
INSTANTIATE_TEST_SUITE_P(
    OddValues, StoredProgressTest,
    ::testing::Values(Stored{"boss7_checkpoint7", 7, 7, 7}, Stored{"bossMinus7", -7, {}, 1},
                      Stored{"bossLowestInt", kLowest, {}, 1},
                      Stored{"bossHighestInt", kHighest, {}, 1}, Stored{"checkpoint0", {}, 0, 1},
                      Stored{"checkpointMinus3", {}, -3, 1},
                      Stored{"checkpointHighestInt", {}, kHighest, kHighest},
                      Stored{"checkpointLowestInt", {}, kLowest, 1},
                      Stored{"checkpointBetweenCheckpoints", 10, 7, 7},
                      Stored{"boss7_pastTheLastBoss", 7, 12, 12}),
    [](const ::testing::TestParamInfo<Stored>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace rimblade
