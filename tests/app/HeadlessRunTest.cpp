// The rimblade executable end to end: scripts through --headless on the real game, with a fresh
// data folder each.

#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/AppTestSupport.h"
#include "tests/app/RunRimblade.h"

namespace rimblade {
namespace {

using test::LastJson;
using test::LinesWith;

// Every test gets a fixture object of its own, so the script, the data folder and the captured
// output all lie in a folder no other test shares. A test calls Run and then picks lines out of
// the output by their prefix.
class HeadlessRunTest : public ::testing::Test {
protected:
    test::RunResult Run(const std::string& script, std::vector<std::string> args = {},
                        const std::vector<std::string>& environment = {}) {
        const auto scriptFile = dir_.path() / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game is started to read it.
        std::ofstream(scriptFile) << script;
        std::vector<std::string> all{"--headless", "--data-dir", (dir_.path() / "data").string(),
                                     "--script", scriptFile.string()};
        all.insert(all.end(), args.begin(), args.end());
        return test::RunRimblade(all, dir_.path() / "out.txt", environment);
    }
    // Takes the expected boss from the shipped content, so the test follows when that is edited.
    // The first value at the top level is used whatever its key, and front() is the first boss in
    // it.
    static nlohmann::json FirstBoss() {
        std::ifstream file(std::filesystem::path(RIMBLADE_SOURCE_DIR) / "assets" / "config" /
                           "bosses.json");
        const auto bosses = nlohmann::json::parse(file);
        return bosses.begin()->front();
    }

    test::TempDir dir_;
};

TEST_F(HeadlessRunTest, AFreshDataFolderGetsTheGiftAndTheFirstBossCheckpoint) {
    const auto run = Run("wait 2\nprefs\nstate\n", {"--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto prefs = LastJson(run.out, "prefs: ");
    ASSERT_TRUE(prefs) << run.out;
    EXPECT_EQ((*prefs)["MORVANT_COINS"], 300);
    EXPECT_EQ((*prefs)["BOSS_SAVED_STATE"], FirstBoss()["FinishedState"]);
    const auto state = LastJson(run.out, "state: ");
    EXPECT_EQ((*state)["scene"], "Gameplay");
    EXPECT_EQ((*state)["gameState"], "Prepare");
    EXPECT_EQ((*state)["coins"], 300);
    // The preference file on disk says the same once the run is over.
    std::ifstream file(dir_.path() / "data" / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(file)["MORVANT_COINS"], 300);
}

TEST_F(HeadlessRunTest, FailedCommandsPrintTheirLineAndTheRunExitsWithOne) {
    const auto run = Run("wait 1\nhop\nclick NoSuchButton\nuntil Playing 0.1\nstate\n");
    EXPECT_EQ(run.exitCode, 1);
    const auto errors = LinesWith(run.out, "error: ");
    ASSERT_EQ(errors.size(), 3u) << run.out;
    EXPECT_EQ(errors[0], "line 2: unknown command 'hop'");
    EXPECT_EQ(errors[1], "line 3: click: no object named 'NoSuchButton'");
    EXPECT_TRUE(errors[2].starts_with("line 4: until Playing: not reached within 0.1 s"));
    EXPECT_EQ(LinesWith(run.out, "state: ").size(), 1u);  // the script went on
}

TEST_F(HeadlessRunTest, ContentThatCannotBePlayedStopsTheGameWithStatusTwo) {
    const auto config = dir_.path() / "config";
    // Without the recursive option this creates the folder and copies just the files directly in
    // it. Working on a copy leaves the shipped files alone, and only levels.json differs from
    // them.
    std::filesystem::copy(std::filesystem::path(RIMBLADE_SOURCE_DIR) / "assets" / "config", config);
    std::ofstream(config / "levels.json") << R"({"ranges": []})";
    const auto run = Run("state\n", {}, {"RIMBLADE_CONFIG_DIR=" + config.string()});
    EXPECT_EQ(run.exitCode, 2);
    const auto errors = LinesWith(run.out, "error: ");
    ASSERT_EQ(errors.size(), 1u) << run.out;
    EXPECT_NE(errors[0].find("levels.json: "), std::string::npos) << errors[0];
    EXPECT_TRUE(LinesWith(run.out, "state: ").empty());  // no scene started
}

TEST_F(HeadlessRunTest, TheTimeLimitEndsARunThatWouldGoOn) {
    const auto run = Run("wait 100000\nstate\n", {"--max-seconds", "1"});
    // Reaching the limit is a normal end, so the status is 0 although the script still had frames
    // to wait for.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(LinesWith(run.out, "end: "),
              std::vector<std::string>{"reached the time limit of 1 s of game time"});
}

}  // namespace
}  // namespace rimblade
