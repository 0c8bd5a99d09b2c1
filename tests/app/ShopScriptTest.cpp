// The knife shop through the rimblade executable, as a player reaches it: the shop button of the
// title form, a purchase and a selection, and the way back to the play scene.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/RunRimblade.h"

namespace rimblade {
namespace {

using nlohmann::json;
using test::States;

class ShopScriptTest : public ::testing::Test {
protected:
    test::RunResult RunScript(const std::string& script) {
        const auto scriptFile = dir_.path() / "script.txt";
        std::ofstream(scriptFile) << script;
        return test::RunRimblade({"--headless", "--data-dir", (dir_.path() / "data").string(),
                                  "--seed", "7", "--script", scriptFile.string()},
                                 dir_.path() / "out.txt");
    }

    test::TempDir dir_;
};

TEST_F(ShopScriptTest, TheShopButtonOpensTheShopWhereAKnifeIsBoughtAndThrownInTheNextLevel) {
    const auto run = RunScript(
        "until_clickable CharacterBtn 10\n"
        "click CharacterBtn\n"
        "state\n"  // 0: the press has been seen
        "until_scene Character 2\n"
        "state\n"  // 1
        "click Cell1\n"
        "state\n"  // 2
        "click UnlockBtn\n"
        "state\n"  // 3
        "click SelectBtn\n"
        "state\n"  // 4: the frame of the press
        "wait 1\n"
        "state\n"  // 5
        "until_clickable CharacterBtn 10\n"
        "click CharacterBtn\n"
        "until_scene Character 2\n"
        "state\n"  // 6: the shop opens on the skin just selected
        "click BackBtn\n"
        "wait 1\n"
        "state\n"  // 7
        "prefs\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 8u) << run.out;

    EXPECT_EQ(states[0]["scene"], "Gameplay");
    EXPECT_EQ(states[0]["knife"], "knife_classic");
    EXPECT_EQ(states[1]["scene"], "Character");
    EXPECT_NEAR(states[1]["time"].get<double>() - states[0]["time"].get<double>(), 0.5, 0.04);
    EXPECT_EQ(states[1]["shop"], (json{{"selectedIndex", 0},
                                       {"previewCell", 0},
                                       {"price", 0},
                                       {"locked", false},
                                       {"coinsShown", "300"},
                                       {"unlockShown", false},
                                       {"selectShown", true}}));

    const json& chosen = states[2]["shop"];
    EXPECT_EQ(chosen["previewCell"], 1);
    EXPECT_EQ(chosen["price"], 100);
    EXPECT_EQ(chosen["locked"], true);
    EXPECT_EQ(chosen["unlockShown"], true);
    EXPECT_EQ(chosen["selectShown"], false);

    const json& bought = states[3]["shop"];
    EXPECT_EQ(bought["locked"], false);
    EXPECT_EQ(bought["coinsShown"], "200");
    EXPECT_EQ(bought["selectShown"], true);
    EXPECT_EQ(states[3]["coins"], 200);

    EXPECT_EQ(states[4]["scene"], "Character");
    EXPECT_EQ(states[5]["scene"], "Gameplay");  // the next frame
    EXPECT_EQ(states[5]["knife"], "knife_chef");

    EXPECT_EQ(states[6]["shop"]["selectedIndex"], 1);
    EXPECT_EQ(states[6]["shop"]["previewCell"], 1);
    EXPECT_EQ(states[7]["scene"], "Gameplay");
    EXPECT_EQ(states[7]["loads"], states[6]["loads"].get<int>() + 1);
    EXPECT_EQ(states[7]["knife"], "knife_chef");

    const auto prefs = test::LastJson(run.out, "prefs: ");
    ASSERT_TRUE(prefs.has_value()) << run.out;
    EXPECT_EQ((*prefs)["CHEF"], 1);
    EXPECT_EQ((*prefs)["MORVANT_COINS"], 200);
    EXPECT_EQ((*prefs)["MORVANT_CURRENT_CHARACTER"], 1);
}

// The shop is opened from the title form before the level on show is played: coming back
// starts that same level again, however often, and never raises the highest level.
TEST_F(ShopScriptTest, AVisitToTheShopLeavesTheLevelOnShowToBePlayed) {
    const auto run = RunScript(
        "until_clickable CharacterBtn 10\n"
        "state\n"  // 0: the title form at launch
        "click CharacterBtn\n"
        "until_scene Character 2\n"
        "click BackBtn\n"
        "until_clickable CharacterBtn 10\n"
        "click CharacterBtn\n"
        "until_scene Character 2\n"
        "click BackBtn\n"
        "until_clickable playBtn 10\n"
        "state\n"  // 1: back from the second visit
        "click playBtn\n"
        "until Playing 5\n"
        "state\n"  // 2
        "prefs\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;
    for (const json& state : states) {
        EXPECT_EQ(state["scene"], "Gameplay");
        EXPECT_EQ(state["currentState"], states[0]["currentState"]) << state.dump();
        EXPECT_EQ(state["highestState"], states[0]["highestState"]) << state.dump();
    }
    EXPECT_EQ(states[0]["currentState"], 1);
    EXPECT_GT(states[2]["knifeCount"].get<int>(), 0);
    const auto prefs = test::LastJson(run.out, "prefs: ");
    ASSERT_TRUE(prefs.has_value()) << run.out;
    EXPECT_EQ((*prefs)["HIGHESTSTATE"], 1);
}

}  // namespace
}  // namespace rimblade
