// The whole game through the rimblade executable: the title form, levels finished and failed,
// the restart at the checkpoint, and the bot playing many levels with the bosses among them.

#include <gtest/gtest.h>

#include <algorithm>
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

// The upper bound is the first level past the range: Range(1, 3, 1, 60) covers levels 1 and 2 with
// one knife each, at a speed from 60 to 61.
json Range(int minState, int maxState, int knives, int speed) {
    return test::RangeJson({.minState = minState,
                            .maxState = maxState,
                            .knives = knives,
                            .minSpeed = speed,
                            .maxSpeed = speed + 1});
}

// For lists that may hold other entries too; where a screen must be the only one, the tests
// compare the whole list instead.
bool Has(const json& list, const char* name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The tests share one pattern: optionally write the test content, run the game once to its end,
// then check its printed lines and the files left in the data folder. WriteTestContent has to come
// before the run, because it fills environment_, which both run helpers pass on. Without it no
// config folder is named to the game.
class PlayThroughTest : public ::testing::Test {
protected:
    // Levels 1 and 2 take one knife each; from level 3 two knives on a target that turns so
    // slowly that the second knife always meets the first. Level 2 is the checkpoint; the only
    // boss is out of reach.
    void WriteTestContent() {
        const auto folder = dir_.path() / "config";
        std::filesystem::create_directories(folder);
        // The two ranges meet at 3 without overlapping: level 2 is the last with one knife, level
        // 3 the first with two. The second range reaches far enough for any level a test plays.
        std::ofstream(folder / "levels.json")
            << json{{"ranges", {Range(1, 3, 1, 60), Range(3, 1000000, 2, 10)}}}.dump();
        std::ofstream(folder / "bosses.json") << json{{"bosses", {test::FarAwayBoss()}}}.dump();
        std::ofstream(folder / "checkpoints.json") << json{{"levels", {2}}}.dump();
        environment_ = {"RIMBLADE_CONFIG_DIR=" + folder.string()};
    }
    // The seed is fixed, so a script timed in frames meets the same random choices on every run.
    test::RunResult RunScript(const std::string& script) {
        const auto scriptFile = dir_.path() / "script.txt";
        std::ofstream(scriptFile) << script;
        return test::RunRimblade({"--headless", "--data-dir", data().string(), "--seed", "7",
                                  "--script", scriptFile.string()},
                                 dir_.path() / "out.txt", environment_);
    }
    // The common options go in front of the caller's. No seed is set here, so a test that depends
    // on one passes it itself.
    test::RunResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--data-dir", data().string()});
        return test::RunRimblade(args, dir_.path() / "out.txt", environment_);
    }
    std::filesystem::path data() const { return dir_.path() / "data"; }

    test::TempDir dir_;
    std::vector<std::string> environment_;
};

// Touch comes back a second after a level is prepared; 65 frames wait that out.
constexpr const char* kPlayFirstLevel =
    "until_clickable playBtn 5\n"
    "state\n"
    "click playBtn\n"
    "until Playing 5\n"
    "wait 65\n"
    "tap\n"
    "until FinishState 5\n"
    "until_loads 2 5\n"
    "until Playing 5\n"
    "state\n";

TEST_F(PlayThroughTest, TheTitleFormsPlayLeadsThroughAFinishedLevelStraightIntoTheNext) {
    WriteTestContent();
    // Two state commands give two entries: the first is printed on the title form before the
    // click, the second once level 2 is being played.
    const auto run = RunScript(kPlayFirstLevel);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[0]["gameState"], "Prepare");
    // The braces make a one-element array, so this holds only when the title is the sole screen
    // open.
    EXPECT_EQ(states[0]["screens"], json{"title"});
    EXPECT_EQ(states[1]["currentState"], 2);
    // The scene loads once at the start and once more for level 2, which is why the script waits
    // for a load count of 2 before it waits for Playing again.
    EXPECT_EQ(states[1]["loads"], 2);
    EXPECT_TRUE(Has(states[1]["screens"], "hud"));
    EXPECT_FALSE(Has(states[1]["screens"], "title"));
}

TEST_F(PlayThroughTest, AFailedThrowShowsTheGameOverFormAndRestartResumesAtTheCheckpoint) {
    WriteTestContent();
    // The shared part ends in level 2. One tap finishes that level and brings load 3, which is
    // level 3 with its two knives. There the first tap lands a knife, and the second, 15 frames
    // later, hits it and ends the run.
    const auto run = RunScript(std::string(kPlayFirstLevel) +
                               "wait 65\n"
                               "tap\n"
                               "until_loads 3 5\n"
                               "until Playing 5\n"
                               "wait 65\n"
                               "tap\n"
                               "wait 15\n"
                               "tap\n"
                               "until GameOver 5\n"
                               "wait_s 0.4\n"
                               "state\n"
                               "wait_s 0.2\n"
                               "state\n"
                               "click restartBtn\n"
                               "until_loads 4 5\n"
                               "until Playing 5\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto states = States(run.out);
    // Two states come from the shared part and three from here: 0.4 s after the failure, 0.6 s
    // after it, and after the restart.
    ASSERT_EQ(states.size(), 5u) << run.out;
    const json& justFailed = states[2];
    EXPECT_EQ(justFailed["gameState"], "GameOver");
    // The current level is already back at 0 when the run has failed; the level reached survives
    // in highestState, checked below.
    EXPECT_EQ(justFailed["currentState"], 0);
    EXPECT_FALSE(Has(justFailed["screens"], "gameOver"));  // half a second first
    // The two states lie on either side of the half second: at 0.4 s the form is missing, at 0.6 s
    // it is the only screen.
    const json& gameOver = states[3];
    EXPECT_EQ(gameOver["screens"], json{"gameOver"});
    EXPECT_EQ(gameOver["highestState"], 3);
    EXPECT_TRUE(std::filesystem::exists(data() / "screenshot.png"));
    const json& restarted = states[4];
    EXPECT_EQ(restarted["gameState"], "Playing");
    // The run failed on level 3 and resumes on 2, the one checkpoint in the test content, and not
    // on level 1.
    EXPECT_EQ(restarted["currentState"], 2);
    EXPECT_TRUE(Has(restarted["screens"], "hud"));
}

// The game-over form's share buttons: the share sheet through the Android bridge with the
// failed run's picture, the post link and the message link in the browser.
TEST_F(PlayThroughTest, TheGameOverFormsShareButtonsReachTheBridgeAndTheBrowser) {
    WriteTestContent();
    // GameOver is reached before its form is shown, so the script waits until shareBtn can be
    // clicked. It waits again for FacebookShareBtn, which is used only after the click on
    // shareBtn.
    const auto run = RunScript(std::string(kPlayFirstLevel) +
                               "wait 65\n"
                               "tap\n"
                               "until_loads 3 5\n"
                               "until Playing 5\n"
                               "wait 65\n"
                               "tap\n"
                               "wait 15\n"
                               "tap\n"
                               "until GameOver 5\n"
                               "until_clickable shareBtn 5\n"
                               "click shareBtn\n"
                               "until_clickable FacebookShareBtn 5\n"
                               "click FacebookShareBtn\n"
                               "click TwitterShareBtn\n"
                               "wait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string picture = (data() / "screenshot.png").string();
    const auto bridge = test::LinesWith(run.out, "log: android bridge: ");
    ASSERT_FALSE(bridge.empty()) << run.out;
    // Only the first and last bridge calls are compared, so the calls between them can change
    // without failing this test.
    EXPECT_EQ(bridge.front(), "FindClass android.content.Intent -> #1");
    EXPECT_TRUE(bridge.back().starts_with("Call #8 startActivity")) << bridge.back();
    const auto sheets = test::LinesWith(run.out, "log: share sheet: ");
    // The line holds the sheet's title, the picture type, the quoted message and the path of the
    // failed run's screenshot, in that order.
    ASSERT_EQ(sheets.size(), 1u) << run.out;
    EXPECT_EQ(sheets[0],
              "\"Share Via\" image/png \"Can you beat my score!!!  "
              "https://play.google.com/store/apps/details?id=com.tessaro.rimblade\" " +
                  picture);
    const auto links = test::LinesWith(run.out, "log: open url: ");
    // The share sheet opens no link, so the two entries belong to the Facebook and Twitter clicks,
    // in the order of the script.
    ASSERT_EQ(links.size(), 2u) << run.out;
    EXPECT_TRUE(links[0].starts_with("https://www.facebook.com/dialog/feed?app_id=")) << links[0];
    EXPECT_EQ(
        links[1],
        "https://twitter.com/intent/tweet?text=Hey+Guys%21+Check+out+my+score%3a+&amp;lang=en");
}

TEST_F(PlayThroughTest, TheBotFinishesTheFirstLevelsAndTheFirstBoss) {
    // No test content is written here, so the bot plays without a config folder from this fixture.
    const auto run = Run({"--autoplay", "--levels", "6", "--seed", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto levels = LinesWith(run.out, "level: ");
    const auto finished = std::count_if(levels.begin(), levels.end(), [](const std::string& l) {
        return l.ends_with("result=finished");
    });
    // Only finished levels are counted; lines with another result neither add to the six nor fail
    // the test.
    EXPECT_EQ(finished, 6) << run.out;
    // LinesWith has cut the prefix off, so each line begins with the level number. Level 5 must be
    // a boss level and be finished exactly once.
    EXPECT_EQ(std::count_if(levels.begin(), levels.end(),
                            [](const std::string& l) {
                                return l.starts_with("5 boss=1") && l.ends_with("finished");
                            }),
              1)
        << run.out;
    EXPECT_EQ(LinesWith(run.out, "end: "), std::vector<std::string>{"finished 6 levels"});
}

TEST_F(PlayThroughTest, TheDemoWritesItsPictureIntoTheDataFolder) {
    const auto run = Run({"--demo"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::ifstream file(data() / "demo.png", std::ios::binary);
    ASSERT_TRUE(file) << run.out;
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, so the
    // comparison skips byte 0. The array starts zeroed, so a file that is too short fails here.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_EQ(LinesWith(run.out, "demo: ").back(),
              "picture written to " + (data() / "demo.png").string());
}

}  // namespace
}  // namespace rimblade
