// The ads through the rimblade executable with --ads=manual, the networks doing only what the
// script says: a failed throw revived through a rewarded video, the video closed early ending
// the run, an interstitial covering the game-over form until it is closed, and events a network
// could not send refused.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/RunRimblade.h"

namespace rimblade {
namespace {

using nlohmann::json;
using test::LinesWith;
using test::States;

class AdScriptTest : public ::testing::Test {
protected:
    // Every level has three knives on a target that turns so slowly that a knife thrown right
    // after another meets it.
    AdScriptTest() {
        const auto folder = dir_.path() / "config";
        std::filesystem::create_directories(folder);
        const json range = test::RangeJson({.knives = 3, .minSpeed = 10, .maxSpeed = 11});
        std::ofstream(folder / "levels.json") << json{{"ranges", {range}}}.dump();
        std::ofstream(folder / "bosses.json") << json{{"bosses", {test::FarAwayBoss()}}}.dump();
        std::ofstream(folder / "checkpoints.json") << json{{"levels", {2}}}.dump();
        environment_ = {"RIMBLADE_CONFIG_DIR=" + folder.string()};
    }

    test::RunResult RunScript(const std::string& script) {
        const auto scriptFile = dir_.path() / "script.txt";
        std::ofstream(scriptFile) << script;
        return test::RunRimblade({"--headless", "--data-dir", (dir_.path() / "data").string(),
                                  "--seed", "7", "--ads=manual", "--script", scriptFile.string()},
                                 dir_.path() / "out.txt", environment_);
    }

    test::TempDir dir_;
    std::vector<std::string> environment_;
};

// Play, the ready lines, then two throws a moment apart: the second meets the first.
std::string FailAThrow(const std::string& ready) {
    return "until_clickable playBtn 5\n"
           "click playBtn\n"
           "until Playing 5\n" +
           ready +
           "wait 65\n"
           "tap\n"
           "wait 15\n"
           "tap\n";
}

constexpr const char* kWatchTheVideo =
    "until Revive 5\n"
    "state\n"
    "until_clickable ReviveBtn 5\n"
    "click ReviveBtn\n"
    "wait 2\n"
    "state\n";

TEST_F(AdScriptTest, ARewardedVideoWatchedToTheEndRevivesTheRunAndTheKnifeIsThrownAgain) {
    const auto run = RunScript(FailAThrow("ad veltra rewarded ready\n") + kWatchTheVideo +
                               "wait_s 5.1\n"
                               "state\n"
                               "click AdCloseBtn\n"
                               "until Playing 5\n"
                               "state\n"
                               "wait 65\n"
                               "tap\n"
                               "wait 5\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 5u) << run.out;
    EXPECT_EQ(states[0]["screens"], json{"hud"});  // the revive screen comes half a second later
    EXPECT_EQ(states[0]["ads"]["veltra"]["rewarded"], true);
    EXPECT_EQ(states[0]["knifeCount"], 1);
    // The video on the ad screen, its reward still to be earned.
    EXPECT_EQ(states[1]["gameState"], "Revive");
    EXPECT_EQ(states[1]["ads"]["screen"], "veltra rewarded");
    EXPECT_EQ(states[1]["ads"]["rewardEarned"], false);
    EXPECT_EQ(states[2]["ads"]["rewardEarned"], true);
    // Closed with the reward: the failed knife is back and the run goes on.
    EXPECT_EQ(states[3]["gameState"], "Playing");
    EXPECT_EQ(states[3]["isRevived"], true);
    EXPECT_EQ(states[3]["knifeCount"], 2);
    EXPECT_EQ(states[3]["ads"]["screen"], nullptr);
    // ... and is thrown again.
    EXPECT_EQ(states[4]["knifeCount"], 1);
    EXPECT_NE(run.out.find("log: OnveltraAdDidStart"), std::string::npos);
}

TEST_F(AdScriptTest, ARewardedVideoClosedEarlyEndsTheRun) {
    const auto run = RunScript(FailAThrow("ad facebook rewarded loaded\n") + kWatchTheVideo +
                               "wait_s 1\n"
                               "click AdCloseBtn\n"
                               "until GameOver 5\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;
    EXPECT_EQ(states[1]["ads"]["screen"], "facebook rewarded");
    EXPECT_EQ(states[2]["isRevived"], false);
    EXPECT_NE(run.out.find("log: Rewarded video ad did close."), std::string::npos);
    EXPECT_EQ(run.out.find("log: Player is rewarded"), std::string::npos);
}

TEST_F(AdScriptTest, AnInterstitialAtTheGameOverCoversTheFormUntilItIsClosed) {
    const auto run = RunScript(FailAThrow("ad facebook interstitial loaded\n") +
                               "until GameOver 5\n"
                               "wait_s 1\n"
                               "state\n"
                               "click restartBtn\n"  // under the advert: refused
                               "click AdCloseBtn\n"
                               "wait 2\n"
                               "state\n"
                               "click restartBtn\n"
                               "until_loads 2 5\n");
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[0]["ads"]["screen"], "facebook interstitial");
    EXPECT_EQ(states[0]["screens"], json{"gameOver"});
    EXPECT_EQ(states[1]["ads"]["screen"], nullptr);
    const auto errors = LinesWith(run.out, "error: ");
    ASSERT_EQ(errors.size(), 1u) << run.out;
    EXPECT_NE(errors[0].find("restartBtn"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("covered by 'Ad"), std::string::npos) << errors[0];
    EXPECT_EQ(run.exitCode, 1);
}

// While an advert covers the game-over form the desktop's keys leave it to its close button: the
// back key neither counts towards quitting nor acts on the form, a throw key presses nothing.
TEST_F(AdScriptTest, TheKeysLeaveAnAdvertToItsCloseButton) {
    const auto run = RunScript(FailAThrow("ad facebook interstitial loaded\n") +
                               "until GameOver 5\n"
                               "until_clickable AdCloseBtn 5\n"
                               "wait_s 1\n"  // the form has come under the advert
                               "key Escape\n"
                               "key Space\n"
                               "key Escape\n"
                               "wait 2\n"
                               "state\n"
                               "click AdCloseBtn\n"
                               "until_clickable restartBtn 2\n"
                               "key Escape\n"
                               "key Escape\n"
                               "state\n");
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;  // the second press on the form quits the game
    EXPECT_EQ(states[0]["ads"]["screen"], "facebook interstitial");
    EXPECT_EQ(states[0]["gameState"], "GameOver");
    EXPECT_TRUE(LinesWith(run.out, "error: ").empty()) << run.out;
    EXPECT_NE(run.out.find("end: the game quit"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("ad clicked"), std::string::npos) << run.out;
}

// A network whose last rewarded load failed would stay empty for the run: a failed throw that
// finds no video anywhere has it load another, which can then arrive.
TEST_F(AdScriptTest, AFailedThrowWithNoVideoHasTheEmptyNetworkLoadAnother) {
    const auto run = RunScript(FailAThrow("ad facebook rewarded failed No fill\n"
                                          "wait 2\n"
                                          "ad facebook rewarded loaded\n") +  // refused
                               "until GameOver 5\n"
                               "ad facebook rewarded loaded\n"
                               "wait 2\n"
                               "state\n");
    const auto errors = LinesWith(run.out, "error: ");
    ASSERT_EQ(errors.size(), 1u) << run.out;
    EXPECT_NE(errors[0].find("line 6: ad: "), std::string::npos) << errors[0];
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    EXPECT_EQ(states[0]["ads"]["facebook"]["rewarded"], true);
}

TEST_F(AdScriptTest, AnEventTheNetworkCouldNotSendNowIsAnError) {
    const auto run = RunScript(
        "until Prepare 5\n"
        "ad facebook rewarded closed\n"  // nothing is on screen to close
        "ad veltra video ready\n"
        "wait 2\n"
        "state\n");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const auto errors = LinesWith(run.out, "error: ");
    ASSERT_EQ(errors.size(), 1u) << run.out;
    EXPECT_NE(errors[0].find("line 2: ad: "), std::string::npos) << errors[0];
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["ads"]["veltra"]["video"], true);
}

}  // namespace
}  // namespace rimblade
