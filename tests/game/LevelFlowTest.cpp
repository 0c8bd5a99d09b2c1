// The game manager's state machine across the scenes of a run: which level each new scene
// builds, the level and boss checkpoints, the designer test hooks, and the states announced.

#include <limits>
#include <optional>

#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;

class LevelFlowTest : public MatchTest {
protected:
    struct Level {
        int number;
        bool boss;
        friend bool operator==(const Level&, const Level&) = default;
        friend void PrintTo(const Level& l, std::ostream* os) {
            *os << (l.boss ? "boss " : "level ") << l.number;
        }
    };
    Level Built() const { return {progress()->CurrentState(), game()->IsBossState()}; }
};

TEST_F(LevelFlowTest, CreationAnnouncesNothingAndTheFirstFrameAnnouncesPrepare) {
    auto& gm = engine->scene().CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(gm.GetGameState(), GameState::GameOver);
    engine->Frame();
    EXPECT_THAT(states, ElementsAre(GameState::Prepare));
    EXPECT_EQ(engine->time().targetFrameRate(), 60);
}

TEST_F(LevelFlowTest, EachOperationAnnouncesItsStateOnceAndNotARepeat) {
    LoadGameplay();
    game()->PlayingGame();
    game()->PlayingGame();
    game()->Revive();
    game()->SetContinueGame();
    game()->GameOver();
    game()->GameOver();
    EXPECT_THAT(states, ElementsAre(GameState::Prepare, GameState::Playing, GameState::Revive,
                                    GameState::Playing, GameState::GameOver));
}

TEST_F(LevelFlowTest, AHandlerThatMovesTheStateOnIsOverruledByTheOperation) {
    LoadGameplay();
    GameManager::GameStateChanged.Subscribe(*engine, [this](GameState s) {
        if (s == GameState::Playing) {
            game()->GameOver();
        }
    });
    game()->PlayingGame();
    EXPECT_THAT(states, ElementsAre(GameState::Prepare, GameState::Playing, GameState::GameOver));
    EXPECT_EQ(game()->GetGameState(), GameState::Playing);
}

TEST_F(LevelFlowTest, RangeBoundsIncludeMinStateAndExcludeMaxState) {
    content.normal = {NormalRange(1, 10, 3), NormalRange(10, 20, 4)};
    content.bosses = {Boss(1000, 9, "Far")};
    struct Case {
        int level;
        int knives;  // 0: no range holds the level, nothing is built
    };
    LoadGameplay();
    for (const Case c : {Case{1, 3}, Case{9, 3}, Case{10, 4}, Case{19, 4}}) {
        SCOPED_TRACE(c.level);
        prefs->SetInt(GameManager::StateSavedPoint_PPK, c.level);
        GameOverAndReload();  // a new run resumes at the level checkpoint
        EXPECT_EQ(progress()->CurrentState(), c.level);
        EXPECT_EQ(game()->knifeCount, c.knives);
    }
    FinishLevelAndReload();  // past the last range
    EXPECT_EQ(progress()->CurrentState(), 20);
    EXPECT_EQ(game()->knifeCount, 0);
}

TEST_F(LevelFlowTest, NormalLevelTakesItsRangesDraws) {
    content.normal = {NormalRange(1, 1000000, 3)};
    content.normal[0].MinKnifeNumber = 5;
    content.normal[0].MaxKnifeNumber = 8;
    content.normal[0].MinTargetRotatingSpeed = 60;
    content.normal[0].MaxTargetRotatingSpeed = 120;
    LoadGameplay();
    EXPECT_GE(game()->knifeCount, 5);
    EXPECT_LT(game()->knifeCount, 8);
    EXPECT_GE(game()->TargetRotatingSpeed(), 60.0f);
    EXPECT_LT(game()->TargetRotatingSpeed(), 120.0f);
    EXPECT_THAT(game()->ListLerpType(), ElementsAre(LerpType::Liner, LerpType::EaseInOutQuad));
    EXPECT_FALSE(game()->IsBossState());
    EXPECT_FALSE(engine->log().Contains("BOSS"));
}

TEST_F(LevelFlowTest, BossesFollowTheirLevelsWithoutAdvancingTheRun) {
    LoadGameplay();
    EXPECT_EQ(Pref(GameManager::BossState_PPK), 5);  // the first boss, on the first start
    std::vector<Level> run{Built()};
    std::vector<int> bossCheckpoint{Pref(GameManager::BossState_PPK)};
    for (int scene = 0; scene < 13; ++scene) {
        FinishLevelAndReload();
        run.push_back(Built());
        bossCheckpoint.push_back(Pref(GameManager::BossState_PPK));
    }
    EXPECT_THAT(run,
                ElementsAre(Level{1, false}, Level{2, false}, Level{3, false}, Level{4, false},
                            Level{5, false}, Level{5, true}, Level{6, false}, Level{7, false},
                            Level{8, false}, Level{9, false}, Level{10, false}, Level{10, true},
                            // the last boss beaten: the run goes on without it
                            Level{11, false}, Level{12, false}));
    EXPECT_THAT(bossCheckpoint, ElementsAre(5, 5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 10, -10, -10));
}

// A later version of the content adds bosses after the last one the player has beaten: the
// first of them is the next to meet.
TEST_F(LevelFlowTest, AfterTheLastBossAContentUpdateResumesAtItsFirstNewBoss) {
    prefs->SetInt(GameManager::StateSavedPoint_PPK, 10);
    prefs->SetInt(GameManager::BossState_PPK, 10);
    LoadGameplay();          // level 10
    FinishLevelAndReload();  // its boss
    ASSERT_TRUE(game()->IsBossState());
    FinishLevelAndReload();
    EXPECT_EQ(Pref(GameManager::BossState_PPK), -10);
    EXPECT_EQ(Built(), (Level{11, false}));

    content.bosses.push_back(Boss(15, 9, "Gale"));
    content.bosses.push_back(Boss(20, 9, "Dusk"));
    LoadGameplay();  // the updated content: the marker is read on the next start
    EXPECT_EQ(Pref(GameManager::BossState_PPK), 15);
    for (int level = 13; level <= 15; ++level) {
        FinishLevelAndReload();
    }
    ASSERT_EQ(Built(), (Level{15, false}));
    FinishLevelAndReload();
    EXPECT_EQ(Built(), (Level{15, true}));
    EXPECT_EQ(ui()->bossName(), "Gale");
}

TEST_F(LevelFlowTest, TheMarkerAfterTheLastBossSurvivesTheFirstLaunchRuleAndGameOvers) {
    prefs->SetInt(GameManager::BossState_PPK, -10);
    LoadGameplay();
    EXPECT_EQ(Pref(GameManager::BossState_PPK), -10);  // not mistaken for a first launch
    GameOverAndReload();
    Relaunch();
    LoadGameplay();
    EXPECT_EQ(Pref(GameManager::BossState_PPK), -10);
    EXPECT_FALSE(game()->IsBossState());
}

// Whatever the store holds for the two checkpoints, the launch resumes a level with knives that
// goes into play, and the run then meets its bosses without ever waiting for one that is not
// there.
TEST_F(LevelFlowTest, OddStoredCheckpointsResumeAPlayableLevelAndTheRunGoesOn) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    content.savedStates = {5, 10};
    struct Case {
        const char* what;
        std::optional<int> boss;        // BOSS_SAVED_STATE at launch, when stored
        std::optional<int> checkpoint;  // STATE_SAVED_POINT at launch, when stored
        int resumed;                    // the level the launch plays
        int nextBoss;                   // the boss checkpoint it keeps
    };
    const Case cases[] = {
        {"no boss has 7", 7, {}, 1, 5},
        {"a negative boss", -7, {}, 1, 5},
        {"the lowest int as boss", kLowest, {}, 1, 5},
        {"the highest int as boss", kHighest, {}, 1, 5},
        {"no boss has 7, resumed at a boss's level", 7, 10, 10, 10},
        {"no boss has 7, resumed past the last boss", 7, 12, 12, -10},
        {"a boss that exists stays even below the run", 10, 12, 12, 10},
        {"the mark after the last boss stays", -10, 12, 12, -10},
        {"checkpoint 0", {}, 0, 1, 5},
        {"checkpoint -3", {}, -3, 1, 5},
        {"the lowest int as checkpoint", {}, kLowest, 1, 5},
        {"the highest int as checkpoint", {}, kHighest, kHighest, -10},
        {"a checkpoint between checkpoints", 10, 7, 7, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        prefs->DeleteAll();
        if (c.boss) {
            prefs->SetInt(GameManager::BossState_PPK, *c.boss);
        }
        if (c.checkpoint) {
            prefs->SetInt(GameManager::StateSavedPoint_PPK, *c.checkpoint);
        }
        LoadGameplay();
        EXPECT_EQ(Built(), (Level{c.resumed, false}));
        EXPECT_EQ(Pref(GameManager::BossState_PPK), c.nextBoss);
        EXPECT_GT(game()->knifeCount, 0);
        game()->PlayingGame();  // the Play button
        EXPECT_EQ(game()->GetGameState(), GameState::Playing);
        EXPECT_NE(game()->currentDynamicKnifeControl.get(), nullptr);
        // Far enough for both bosses from level 1: every scene has knives to throw.
        for (int scene = 0; scene < 13; ++scene) {
            FinishLevelAndReload();
            ASSERT_GT(game()->knifeCount, 0) << "scene " << scene << " at " << Built().number;
        }
    }
}

TEST_F(LevelFlowTest, ACheckpointOutsideTheLevelsResumesAtTheNearestOne) {
    content.normal = {NormalRange(3, 10, 3), NormalRange(10, 20, 4)};
    content.bosses = {Boss(1000, 9, "Far")};
    const std::pair<int, int> cases[] = {{1, 3},
                                         {12, 12},
                                         {25, 19},
                                         {std::numeric_limits<int>::max(), 19},
                                         {std::numeric_limits<int>::min(), 3}};
    for (const auto& [checkpoint, resumed] : cases) {
        SCOPED_TRACE(checkpoint);
        Relaunch();
        prefs->SetInt(GameManager::StateSavedPoint_PPK, checkpoint);
        LoadGameplay();
        EXPECT_EQ(progress()->CurrentState(), resumed);
        EXPECT_GT(game()->knifeCount, 0);
    }
}

// A player past the last boss, whose content gains bosses below and above the level reached:
// the ones below are passed, the first above is met.
TEST_F(LevelFlowTest, BossesAddedBelowAPlayerPastTheLastAreSkippedForTheNextAbove) {
    prefs->SetInt(GameManager::BossState_PPK, -10);
    prefs->SetInt(GameManager::StateSavedPoint_PPK, 30);
    content.bosses.push_back(Boss(15, 9, "Gale"));
    content.bosses.push_back(Boss(20, 9, "Dusk"));
    content.bosses.push_back(Boss(32, 9, "Tide"));
    LoadGameplay();
    EXPECT_EQ(Built(), (Level{30, false}));
    EXPECT_EQ(Pref(GameManager::BossState_PPK), 32);
    FinishLevelAndReload();
    FinishLevelAndReload();
    FinishLevelAndReload();
    EXPECT_EQ(Built(), (Level{32, true}));
    EXPECT_EQ(ui()->bossName(), "Tide");
}

TEST_F(LevelFlowTest, BossLevelWearsItsFixedNumbersAndName) {
    prefs->SetInt(GameManager::StateSavedPoint_PPK, 5);
    prefs->SetInt(GameManager::BossState_PPK, 5);
    LoadGameplay();  // level 5
    FinishLevelAndReload();
    ASSERT_TRUE(game()->IsBossState());
    EXPECT_EQ(game()->knifeCount, 8);
    EXPECT_EQ(game()->TargetRotatingSpeed(), 150.0f);
    EXPECT_THAT(game()->ListLerpType(), ElementsAre(LerpType::EaseInOutQuart));
    EXPECT_EQ(ui()->bossName(), "Ember");
    EXPECT_TRUE(engine->log().Contains("BOSS"));
}

TEST_F(LevelFlowTest, GameOverInABossResumesAtItsNormalLevelWithTheCheckpoint) {
    content.savedStates = {5, 10};
    prefs->SetInt(GameManager::StateSavedPoint_PPK, 4);
    LoadGameplay();  // level 4
    FinishLevelAndReload();
    EXPECT_EQ(Pref(GameManager::StateSavedPoint_PPK), 4);  // 4 is no checkpoint level
    FinishLevelAndReload();                                // level 5 finished: a checkpoint
    ASSERT_EQ(Built(), (Level{5, true}));
    EXPECT_EQ(Pref(GameManager::StateSavedPoint_PPK), 5);

    GameOverAndReload();
    EXPECT_EQ(Built(), (Level{5, false}));           // the boss test compares 0, not 5
    EXPECT_EQ(Pref(GameManager::BossState_PPK), 5);  // a game over leaves the boss checkpoint
    FinishLevelAndReload();
    EXPECT_EQ(Built(), (Level{5, true}));
}

TEST_F(LevelFlowTest, WithoutACheckpointAGameOverStartsTheRunAtLevelOne) {
    LoadGameplay();
    FinishLevelAndReload();
    FinishLevelAndReload();
    ASSERT_EQ(progress()->CurrentState(), 3);
    GameOverAndReload();
    EXPECT_EQ(progress()->CurrentState(), 1);
    EXPECT_FALSE(prefs->HasKey(GameManager::StateSavedPoint_PPK));
}

TEST_F(LevelFlowTest, RestartFlagIsRaisedByTheFirstFinishOrGameOverAndStays) {
    LoadGameplay();
    EXPECT_FALSE(GameManager::IsRestart());
    game()->PlayingGame();
    game()->Revive();
    EXPECT_FALSE(GameManager::IsRestart());
    FinishLevelAndReload();
    EXPECT_TRUE(GameManager::IsRestart());
    LoadGameplay();
    EXPECT_TRUE(GameManager::IsRestart());

    Relaunch();
    LoadGameplay();
    game()->GameOver();
    EXPECT_TRUE(GameManager::IsRestart());
    EXPECT_EQ(progress()->CurrentState(), 0);
}

TEST_F(LevelFlowTest, ARelaunchAfterARunWaitsForPlayAndStartsItsOwnMusic) {
    using Kind = Tessaro::SoundManager::Request::Kind;
    LoadGameplay();
    game()->PlayingGame();
    RunSeconds(0.6);
    FinishLevelAndReload();  // the run goes on by itself, its music playing
    ASSERT_TRUE(GameManager::IsRestart());

    Relaunch();
    LoadGameplay();
    RunSeconds(1.0);
    EXPECT_FALSE(GameManager::IsRestart());
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);  // the title form waits for Play
    game()->PlayingGame();
    RunSeconds(0.6);
    EXPECT_EQ(CountRequests(Kind::PlayMusic), 1);
}

TEST_F(LevelFlowTest, NormalTestHookPlaysItsLevelEveryTimeAndStoresNoCheckpoint) {
    content.testingNormalState = 7;
    content.savedStates = {7};
    prefs->SetInt(GameManager::StateSavedPoint_PPK, 3);
    LoadGameplay();
    FinishLevelAndReload();
    progress()->AddState(20);  // whatever the progress holds, the hook resets it
    FinishLevelAndReload();
    EXPECT_EQ(Built(), (Level{7, false}));
    EXPECT_EQ(game()->knifeCount, 3);
    EXPECT_EQ(Pref(GameManager::StateSavedPoint_PPK), 3);
}

TEST_F(LevelFlowTest, BossTestHookPlaysItsBossEveryTimeAndLeavesTheProgress) {
    content.testingBossState = 10;
    LoadGameplay();
    FinishLevelAndReload();
    FinishLevelAndReload();
    EXPECT_EQ(Built(), (Level{0, true}));
    EXPECT_EQ(game()->knifeCount, 9);
    EXPECT_EQ(ui()->bossName(), "Frost");
    EXPECT_EQ(Pref(GameManager::BossState_PPK), 5);  // set on the first start, never moved
}

TEST_F(LevelFlowTest, NewestGameManagerWins) {
    LoadGameplay();
    eng::Ref<eng::GameObject> first(game()->gameObject());
    auto& second = engine->scene().CreateObject("Second").AddComponent<GameManager>();
    EXPECT_FALSE(first);
    EXPECT_EQ(game(), &second);
    engine->scene().DestroyImmediate(second.gameObject());
    EXPECT_EQ(game(), nullptr);
}

TEST_F(LevelFlowTest, LoadSceneWaitsItsDelay) {
    LoadGameplay();
    const int loads = engine->sceneLoadCount();
    game()->LoadScene("Gameplay", 0.5f);
    RunSeconds(0.4);
    EXPECT_EQ(engine->sceneLoadCount(), loads);
    RunSeconds(0.2);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);
}

}  // namespace
}  // namespace gametest
