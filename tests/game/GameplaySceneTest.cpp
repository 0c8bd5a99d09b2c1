// The play scene as the app builds it: the content of assets/config, its checks at load, and
// the app-wide managers that every reload brings along.

#include <cmath>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "scenes/ConfigError.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "src/ads/AdManager.h"
#include "src/ads/AnalyticsInit.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"
#include "src/ads/sdk/AdPresenter.h"
#include "src/progress/DailyRewardManager.h"
#include "src/share/ShareManager.h"
#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

using nlohmann::json;
using scenes::ConfigError;
using scenes::GameplayConfig;

// A range holds MinState but not MaxState, and the upper limits of the drawn numbers are exclusive
// too: maxCoinNumber 3 means at most 2 coins. The rim therefore gets at most 2 + 0 + 1 objects,
// well inside its 16 points, so a case can break one rule without touching another.
json ValidRange(int minState, int maxState) {
    return {{"MinState", minState},         {"MaxState", maxState},
            {"MinKnifeNumber", 5},          {"MaxKnifeNumber", 8},
            {"MinTargetRotatingSpeed", 60}, {"MaxTargetRotatingSpeed", 121},
            {"CoinFrequency", 0.5},         {"minCoinNumber", 1},
            {"maxCoinNumber", 3},           {"StaticKnifeFrequency", 0},
            {"minStaticKnifeNumber", 0},    {"maxStaticKnifeNumber", 0},
            {"ObstacleFrequency", 1},       {"minObstacleNumber", 1},
            {"maxObstacleNumber", 2},       {"LerpTypes", {"Liner", "EaseInOutQuad"}}};
}

// A boss has fixed numbers instead of draws, so its rim load is a plain sum: 3 coins, 2 static
// knives and 1 obstacle make 6 of the 16 points.
json ValidBoss(int finishedState) {
    return {{"BossName", "Ember"},
            {"BossSprite", "boss_0"},
            {"FinishedState", finishedState},
            {"KnifeNumber", 8},
            {"MinRotatingSpeed", 120},
            {"MaxRotatingSpeed", 200},
            {"CoinNumber", 3},
            {"StaticKnifeNumber", 2},
            {"ObstacleNumber", 1},
            {"LerpTypes", {"EaseInOutQuart"}}};
}

// A content folder that starts valid; a case breaks one thing in it.
class ContentFolder {
public:
    // The ranges meet at 10: the first ends with level 9 and the second starts at level 10,
    // leaving neither gap nor overlap. The last one must reach far enough to count as open-ended,
    // which 1000000 does.
    json levels{{"ranges", {ValidRange(1, 10), ValidRange(10, 1000000)}}};
    json bosses{{"bosses", {ValidBoss(5), ValidBoss(10)}}};
    json checkpoints{{"levels", {5, 10}}};

    // Writes the folder anew on each call, so changes made to the members since the last call take
    // effect. A ConfigError from the loader passes through to the caller.
    GameplayConfig Load() const {
        Write("levels.json", levels);
        Write("bosses.json", bosses);
        Write("checkpoints.json", checkpoints);
        return GameplayConfig::Load(folder_.Path());
    }
    const std::filesystem::path& path() const { return folder_.Path(); }
    // Gives the full path as the loader names it in its errors, so tests can compare it exactly.
    std::string File(const char* name) const { return (folder_.Path() / name).string(); }

private:
    void Write(const char* name, const json& content) const {
        // A member set to null leaves its file unwritten, which is how a case gets a missing file.
        // It does not remove a file that an earlier Load() wrote.
        if (!content.is_null()) {
            std::ofstream(folder_.Path() / name) << content.dump(2);
        }
    }
    TempFolder folder_;
};

TEST(GameplayConfigTest, ShippedContentLoadsAndPutsCheckpointsOnTheBosses) {
    // Reads the real content from the source tree, so an edit there that breaks a rule of the
    // loader fails this test.
    const auto config =
        GameplayConfig::Load(std::filesystem::path(RIMBLADE_SOURCE_DIR) / "assets" / "config");
    ASSERT_FALSE(config.bosses.empty());
    EXPECT_EQ(config.normalLevels.front().MinState, 1);
    // Without an open end a long run would come to a level that no range holds.
    EXPECT_GE(config.normalLevels.back().MaxState, GameplayConfig::kOpenEnd);
    EXPECT_EQ(config.bosses[0].FinishedState, 5);
    EXPECT_EQ(config.bosses[1].FinishedState, 10);
    EXPECT_EQ(config.bosses[0].BossSprite.name, "boss_0");
    std::vector<int> bossLevels;
    for (const auto& boss : config.bosses) {
        bossLevels.push_back(boss.FinishedState);
    }
    // Comparing the vectors checks order and length as well: there is one checkpoint for each boss
    // level and no other.
    EXPECT_EQ(config.checkpoints, bossLevels);
}

TEST(GameplayConfigTest, ValidContentReadsEveryMember) {
    ContentFolder content;
    const auto config = content.Load();
    ASSERT_EQ(config.normalLevels.size(), 2u);
    const NormalStateConfig& r = config.normalLevels[0];
    EXPECT_EQ(r.MaxState, 10);
    EXPECT_EQ(r.MaxKnifeNumber, 8);
    EXPECT_EQ(r.MaxTargetRotatingSpeed, 121);
    EXPECT_FLOAT_EQ(r.CoinFrequency, 0.5f);
    EXPECT_EQ(r.maxObstacleNumber, 2);
    EXPECT_THAT(r.LerpTypes, ::testing::ElementsAre(LerpType::Liner, LerpType::EaseInOutQuad));
    const BossStateConfig& b = config.bosses[1];
    EXPECT_EQ(b.BossName, "Ember");
    EXPECT_EQ(b.FinishedState, 10);
    EXPECT_EQ(b.StaticKnifeNumber, 2);
    EXPECT_THAT(b.LerpTypes, ::testing::ElementsAre(LerpType::EaseInOutQuart));
    EXPECT_EQ(config.checkpoints, (std::vector<int>{5, 10}));
}

TEST(GameplayConfigTest, ErrorLineNamesFileEntryAndProblem) {
    ContentFolder content;
    // The second range still has MaxKnifeNumber 8, so raising only the minimum to 9 reverses the
    // pair. Entries are counted from 0, hence ranges[1] in the message.
    content.levels["ranges"][1]["MinKnifeNumber"] = 9;
    try {
        content.Load();
        FAIL() << "loaded";
    } catch (const ConfigError& e) {
        // The whole line is compared here, to fix its layout of file, entry and problem. The table
        // of cases below looks only for a part of the message.
        EXPECT_EQ(std::string(e.what()),
                  "error: " + content.File("levels.json") +
                      ": ranges[1]: MaxKnifeNumber 8 is below MinKnifeNumber 9");
    }
}

TEST(GameplayConfigTest, BrokenContentIsRefusedWithTheEntryAtFault) {
    // breakIt changes valid content in one respect. The file and entry must match exactly, while
    // problem needs only to occur in the message.
    struct Case {
        const char* name;
        std::function<void(ContentFolder&)> breakIt;
        const char* file;
        const char* entry;
        const char* problem;  // part of the message
    };
    // The numbers follow from the valid content. Moving the second range to 12 leaves levels 10
    // and 11 uncovered, and moving it to 8 overlaps a range whose last level is 9. A boss with 12
    // obstacles has 3 + 2 + 12 = 17 rim objects, one more than the points there are.
    const Case cases[] = {
        {"gap", [](ContentFolder& c) { c.levels["ranges"][1]["MinState"] = 12; }, "levels.json",
         "ranges[1]", "levels 10 to 11 are in no range"},
        {"overlap", [](ContentFolder& c) { c.levels["ranges"][1]["MinState"] = 8; }, "levels.json",
         "ranges[1]", "overlaps the range before, which ends at level 9"},
        {"late start", [](ContentFolder& c) { c.levels["ranges"][0]["MinState"] = 2; },
         "levels.json", "ranges[0]", "levels 1 to 1 are in no range"},
        {"empty range", [](ContentFolder& c) { c.levels["ranges"][0]["MaxState"] = 1; },
         "levels.json", "ranges[0]", "MaxState 1 is not above MinState 1"},
        {"closed end", [](ContentFolder& c) { c.levels["ranges"][1]["MaxState"] = 200; },
         "levels.json", "ranges[1]", "levels from 200 on are in no range"},
        {"no knives", [](ContentFolder& c) { c.levels["ranges"][0]["MinKnifeNumber"] = 0; },
         "levels.json", "ranges[0]", "MinKnifeNumber 0: a level needs at least one knife"},
        {"speeds reversed",
         [](ContentFolder& c) { c.levels["ranges"][0]["MinTargetRotatingSpeed"] = 200; },
         "levels.json", "ranges[0]", "MaxTargetRotatingSpeed 121 is below MinTargetRotatingSpeed"},
        {"chance", [](ContentFolder& c) { c.levels["ranges"][0]["CoinFrequency"] = 1.5; },
         "levels.json", "ranges[0]", "CoinFrequency must be a chance from 0 to 1"},
        {"fraction", [](ContentFolder& c) { c.levels["ranges"][0]["MaxKnifeNumber"] = 7.5; },
         "levels.json", "ranges[0]", "MaxKnifeNumber must be a whole number"},
        {"misspelt", [](ContentFolder& c) { c.levels["ranges"][0]["maxObstacleNumbr"] = 2; },
         "levels.json", "ranges[0]", "unknown member \"maxObstacleNumbr\""},
        {"missing", [](ContentFolder& c) { c.levels["ranges"][1].erase("LerpTypes"); },
         "levels.json", "ranges[1]", "LerpTypes is missing"},
        {"crowded rim",
         [](ContentFolder& c) {
             // The minimum rises along with the maximum and stays below it, so the crowded rim is
             // the only fault. The limits are exclusive, so 15, 3 and 2 stand for at most 14
             // knives, 2 coins and 1 obstacle.
             c.levels["ranges"][0]["minStaticKnifeNumber"] = 10;
             c.levels["ranges"][0]["maxStaticKnifeNumber"] = 15;  // 2 + 14 + 1 rim objects
         },
         "levels.json", "ranges[0]", "up to 17 objects on the rim, more than its 16 points"},
        {"curve", [](ContentFolder& c) { c.levels["ranges"][0]["LerpTypes"] = {"EaseInOutSine"}; },
         "levels.json", "ranges[0]", "LerpTypes: unknown curve \"EaseInOutSine\""},
        {"no curve", [](ContentFolder& c) { c.levels["ranges"][0]["LerpTypes"] = json::array(); },
         "levels.json", "ranges[0]", "LerpTypes must list at least one curve"},
        {"not an object", [](ContentFolder& c) { c.levels = "ranges"; }, "levels.json", "file",
         "must hold one JSON object"},
        {"no file", [](ContentFolder& c) { c.checkpoints = nullptr; }, "checkpoints.json", "file",
         "cannot be read"},
        {"stray member", [](ContentFolder& c) { c.bosses["boss"] = 1; }, "bosses.json", "boss",
         "unknown member"},
        {"no boss", [](ContentFolder& c) { c.bosses["bosses"] = json::array(); }, "bosses.json",
         "bosses", "no boss"},
        {"bosses out of order",
         [](ContentFolder& c) { c.bosses["bosses"][1]["FinishedState"] = 5; }, "bosses.json",
         "bosses[1]", "is not above the one before (5)"},
        {"boss beyond levels",
         [](ContentFolder& c) { c.bosses["bosses"][1]["FinishedState"] = 1000000; }, "bosses.json",
         "bosses[1]", "FinishedState 1000000 is no level of levels.json"},
        {"no face", [](ContentFolder& c) { c.bosses["bosses"][0]["BossSprite"] = ""; },
         "bosses.json", "bosses[0]", "BossSprite must be a name"},
        {"boss rim", [](ContentFolder& c) { c.bosses["bosses"][0]["ObstacleNumber"] = 12; },
         "bosses.json", "bosses[0]", "up to 17 objects on the rim"},
        {"boss knives", [](ContentFolder& c) { c.bosses["bosses"][0]["KnifeNumber"] = 0; },
         "bosses.json", "bosses[0]", "KnifeNumber 0: a level needs at least one knife"},
        {"checkpoint order",
         [](ContentFolder& c) {
             // Each level is compared with the one before it, so the fault is reported at the
             // second entry, the 5, and not at the 10.
             c.checkpoints["levels"] = {10, 5};
         },
         "checkpoints.json", "levels[1]", "level 5 is not above the one before (10)"},
        {"checkpoint zero", [](ContentFolder& c) { c.checkpoints["levels"] = {0}; },
         "checkpoints.json", "levels[0]", "must be a level number from 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh content for each case keeps one fault from hiding the next.
        ContentFolder content;
        c.breakIt(content);
        try {
            content.Load();
            // Records the failure without leaving the test, so the remaining cases still run;
            // FAIL() would return at the first one.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file(), content.File(c.file));
            EXPECT_EQ(e.entry(), c.entry);
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.problem));
        }
    }
}

TEST(GameplayConfigTest, InvalidJsonSyntaxSaysWhere) {
    ContentFolder content;
    // Puts three valid files in place, so that the one overwritten next is the only bad one.
    content.Load();
    std::ofstream(content.path() / "bosses.json") << "{\"bosses\": [\n  {\"BossName\": }\n]}";
    try {
        // Calls the loader directly, because content.Load() would first write the valid
        // bosses.json back over the broken one.
        GameplayConfig::Load(content.path());
        FAIL() << "loaded";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.entry(), "file");
        EXPECT_THAT(e.what(), ::testing::HasSubstr("not valid JSON: parse error at line 2"));
    }
}

// The scene the app runs, on the fixture's engine and store.
class GameplaySceneTest : public MatchTest {
protected:
    // The scene is registered here and built only when a test calls LoadGameplay(). content_ is a
    // member, so it is ready before this body runs.
    GameplaySceneTest() { scenes::GameplayScene::Register(*engine, content_.Load()); }
    ContentFolder content_;
};

TEST_F(GameplaySceneTest, ReloadsKeepTheFirstManagersAndBuildTheNextLevel) {
    LoadGameplay();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);
    EXPECT_EQ(progress()->CurrentState(), 1);
    // The boss checkpoint starts at the first boss of the content, the one after level 5.
    EXPECT_EQ(Pref(GameManager::BossState_PPK), 5);
    EXPECT_EQ(wallet()->Coins(), 300);
    EXPECT_NE(game()->targetControl.get(), nullptr);
    EXPECT_NE(game()->knifeCountUI.get(), nullptr);
    // These pointers serve to compare identity after the reloads: a manager that had been replaced
    // by its copy would show a different address.
    const Tessaro::StateManager* firstProgress = progress();
    const Tessaro::SoundManager* firstSound = sound();
    const CharacterManager* firstShop = CharacterManager::Instance();
    const FacebookAds* firstFacebook = FacebookAds::Instance();
    const GoogleAds* firstGoogle = GoogleAds::Instance();
    const VeltraAds* firstVeltra = VeltraAds::Instance();
    const ads::AdPresenter* firstScreens = engine->Services().Get<ads::AdPresenter>();
    // Needed for the later comparison to mean anything, since two null pointers would compare
    // equal.
    ASSERT_NE(firstScreens, nullptr);

    // Four finished levels take the run from 1 to 5. The fifth finish, below, leads to the boss,
    // which shares the number 5 and does not advance the run. Level 5 is also a checkpoint, so
    // finishing it stores the saved point.
    for (int level = 2; level <= 5; ++level) {
        FinishLevelAndReload();
    }
    EXPECT_EQ(progress()->CurrentState(), 5);
    FinishLevelAndReload();
    EXPECT_TRUE(game()->IsBossState());
    EXPECT_EQ(Pref(GameManager::StateSavedPoint_PPK), 5);

    EXPECT_EQ(progress(), firstProgress);
    EXPECT_EQ(sound(), firstSound);
    EXPECT_EQ(CharacterManager::Instance(), firstShop);
    EXPECT_EQ(wallet()->Coins(), 300);
    EXPECT_NE(Tessaro::ShareManager::Instance(), nullptr);
    EXPECT_NE(Tessaro::DailyRewardManager::Instance(), nullptr);
    EXPECT_NE(AdManager::Instance(), nullptr);
    // The scene has been loaded six times by now and has brought its managers each time, so a copy
    // that was not removed would raise its count above 1.
    for (const char* manager : {"StateManager", "CoinManager", "CharacterManager", "SoundManager",
                                "ShareManager", "DailyRewardManager", "AdManager"}) {
        int count = 0;
        for (const eng::GameObject* o : engine->scene().objects()) {
            count += o->name() == manager ? 1 : 0;
        }
        EXPECT_EQ(count, 1) << manager;
    }
    // The ad networks and their screens live on the ad manager's object: the first ones carry
    // on, and the copies each reload brought went with that object's copy.
    EXPECT_EQ(FacebookAds::Instance(), firstFacebook);
    EXPECT_EQ(GoogleAds::Instance(), firstGoogle);
    EXPECT_EQ(VeltraAds::Instance(), firstVeltra);
    // Compares the addresses of the objects, which shows that the component sits on the ad
    // manager's own object and not on another one that survived.
    EXPECT_EQ(&firstFacebook->gameObject(), &AdManager::Instance()->gameObject());
    EXPECT_EQ(engine->Services().Get<ads::AdPresenter>(), firstScreens);
    int wrappers = 0;
    int analytics = 0;
    for (const eng::GameObject* o : engine->scene().objects()) {
        wrappers += o->GetComponent<FacebookAds>() != nullptr ? 1 : 0;
        wrappers += o->GetComponent<GoogleAds>() != nullptr ? 1 : 0;
        wrappers += o->GetComponent<VeltraAds>() != nullptr ? 1 : 0;
        analytics += o->GetComponent<AnalyticsInit>() != nullptr ? 1 : 0;
    }
    // One wrapper for each of the three networks; copies left over from the reloads would add to
    // the sum.
    EXPECT_EQ(wrappers, 3);
    EXPECT_EQ(analytics, 1);
}

// Whole levels through the scene the app runs: the real target, templates and screens.
class ScenePlayTest : public MatchTest {
protected:
    // One range of plain levels turning slowly; no bosses within reach.
    void Register(int rimObjectsOfEachKind = 0) {
        // A single open range, so every level of a run is built from the same numbers.
        json range = ValidRange(1, 1000000);
        // Equal limits leave nothing to the draw: a level has exactly 4 knives, which the tests
        // count on.
        range["MinKnifeNumber"] = 4;
        range["MaxKnifeNumber"] = 4;
        range["MinTargetRotatingSpeed"] = 60;
        range["MaxTargetRotatingSpeed"] = 61;
        // The chance is 1 or 0, never between, so the number of rim objects is certain. With an
        // argument of 3 the rim gets 3 of each kind, 9 in all.
        range["CoinFrequency"] = rimObjectsOfEachKind > 0 ? 1 : 0;
        range["StaticKnifeFrequency"] = rimObjectsOfEachKind > 0 ? 1 : 0;
        range["ObstacleFrequency"] = rimObjectsOfEachKind > 0 ? 1 : 0;
        for (const char* kind : {"CoinNumber", "StaticKnifeNumber", "ObstacleNumber"}) {
            // Joins the prefix and the kind into the member name, such as minCoinNumber, and sets
            // both limits alike to fix the count.
            range[std::string("min") + kind] = rimObjectsOfEachKind;
            range[std::string("max") + kind] = rimObjectsOfEachKind;
        }
        content_.levels = {{"ranges", {range}}};
        // The loader refuses an empty list of bosses and a boss beyond the ranges, so one is
        // placed at 900000, inside the range but out of reach. The list of checkpoints may be
        // empty.
        content_.bosses = {{"bosses", {ValidBoss(900000)}}};
        content_.checkpoints = {{"levels", json::array()}};
        scenes::GameplayScene::Register(*engine, content_.Load());
    }
    // Uses an empty rim, so the only knives in the way of a throw are those the test has thrown
    // itself.
    void StartPlaying() {
        Register();
        LoadGameplay();
        game()->PlayingGame();  // the Play button of the first scene
    }
    // The next knife has glided into the throw position and touch is back.
    bool KnifeReady() const {
        const DynamicKnifeController* knife = game()->currentDynamicKnifeControl.get();
        // All three conditions matter: the knife can exist while it is still gliding, and touch
        // can be off while a knife is there.
        return knife != nullptr && !game()->disableTouch &&
               knife->transform().position().xy() == game()->knifePosition;
    }
    // No stuck knife within `degrees` of the bottom of the target, where throws land.
    bool PathClear(float degrees) const {
        const eng::Transform& t = game()->targetControl->transform();
        for (const eng::Transform* child : t.children()) {
            // Stuck knives are the children tagged "Finish". Other children, such as coins, do not
            // block a throw and are passed over.
            if (!child->gameObject().CompareTag("Finish")) {
                continue;
            }
            const eng::Vec2 d = child->position().xy() - t.position().xy();
            const float angle = std::atan2(d.y, d.x) * eng::kRad2Deg;
            // Straight down is -90 degrees. DeltaAngle takes the short way round: a knife at 170
            // is 100 degrees away, where plain subtraction would give 260.
            if (std::abs(eng::DeltaAngle(angle, -90.0f)) < degrees) {
                return false;
            }
        }
        return true;
    }
    // Tests the condition before each frame, so one that already holds costs no frame. It gives up
    // after limit frames and returns the final state of the condition, which lets an ASSERT_TRUE
    // around it report a timeout.
    template <class F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            engine->Frame();
        }
        return done();
    }
    ContentFolder content_;
};

TEST_F(ScenePlayTest, ALevelIsPlayedToItsBreakAndTheNextOneIsLoaded) {
    StartPlaying();
    const int loads = engine->sceneLoadCount();
    TargetController* target = game()->targetControl.get();
    // The list is copied before the break, and its entries are Refs, so the checks below can tell
    // whether each piece still exists.
    const std::vector<eng::Ref<eng::Rigidbody2D>> pieces = target->brokenPieces;
    int taps = 0;
    // The bound on taps ends the loop if the level never finishes. A proper run needs 4 taps, one
    // for each knife.
    while (game()->GetGameState() == GameState::Playing && taps < 10) {
        // Waits until the slow target has turned the stuck knives at least 30 degrees away from
        // the landing point, so that no throw hits one.
        ASSERT_TRUE(FramesUntil([&] { return KnifeReady() && PathClear(30.0f); }));
        TapAndFrame();
        ++taps;
        // The change of state is an alternative way out because the last knife ends the level, and
        // touch need not come back after it.
        ASSERT_TRUE(FramesUntil([&] {
            return game()->GetGameState() != GameState::Playing || game()->disableTouch == false;
        }));
    }
    ASSERT_EQ(game()->GetGameState(), GameState::FinishState);
    EXPECT_EQ(taps, 4);
    // Gives the break time to take effect: the whole target disappears, and its pieces come loose
    // from their parent and fall as dynamic bodies.
    RunSeconds(0.2);
    EXPECT_FALSE(target->spRender->enabled());
    EXPECT_FALSE(target->circleCollider->enabled());
    for (const auto& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->gameObject().activeInHierarchy());
        EXPECT_EQ(piece->transform().parent(), nullptr);
        EXPECT_EQ(piece->bodyType(), eng::RigidbodyType2D::Dynamic);
    }
    // The fade after the break reloads the scene with the next level, which starts by itself.
    ASSERT_TRUE(FramesUntil([&] { return engine->sceneLoadCount() > loads; }, 300));
    // Lets the new scene go through its first frames before its state is read.
    engine->RunFrames(2);
    EXPECT_EQ(progress()->CurrentState(), 2);
    EXPECT_EQ(game()->GetGameState(), GameState::Playing);
}

// The title form shows from the first frame, while the rim objects are still placed one a
// frame; a press of Play then must still give a level in view that can be played.
TEST_F(ScenePlayTest, PlayPressedWhileTheRimIsFilledGivesAVisibleLevel) {
    // Nine objects placed one a frame take long enough for the press of Play to come in the
    // middle.
    Register(3);
    LoadGameplay();
    ASSERT_TRUE(UIManager::Instance()->playBtn->activeInHierarchy());
    // listTargetPos holds the rim points still free, so the points taken are 16 less its size.
    const auto placed = [&] { return 16 - static_cast<int>(game()->listTargetPos.size()); };
    // Guards the premise of the test: were the rim already full, Play would not be pressed during
    // the filling.
    ASSERT_LT(placed(), 9);
    UIManager::Instance()->PlayBtn();
    ASSERT_TRUE(FramesUntil([&] { return placed() == 9; }, 20));
    engine->RunFrames(2);
    EXPECT_EQ(game()->GetGameState(), GameState::Playing);
    EXPECT_TRUE(game()->targetControl->spRender->enabled());
    ASSERT_TRUE(FramesUntil([&] { return KnifeReady(); }));
    TapAndFrame();
    // The level began with 4 knives, so 3 left shows that the tap was accepted as a throw.
    EXPECT_EQ(game()->knifeCount, 3);
}

TEST_F(ScenePlayTest, WithoutPlayTheFilledLevelWaitsHiddenBehindTheTitle) {
    Register(3);
    LoadGameplay();
    // More frames than the nine the rim needs, so the filling is over and only Play is lacking.
    engine->RunFrames(20);
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);
    EXPECT_FALSE(game()->targetControl->spRender->enabled());
}

TEST_F(ScenePlayTest, AThrowIntoAStuckKnifeFailsAndEndsTheRun) {
    StartPlaying();
    ASSERT_TRUE(FramesUntil([&] { return KnifeReady(); }));
    TapAndFrame();
    // The second knife goes before the slow target has turned the first out of its path.
    ASSERT_TRUE(FramesUntil([&] { return KnifeReady(); }));
    // Checks the setup: the first knife must still be within 10 degrees of the landing point, or
    // the second would stick in free rim and the test would prove nothing.
    ASSERT_FALSE(PathClear(10.0f));
    // Fetched before the tap, so that the checks below stay with the thrown knife whatever becomes
    // the current one.
    DynamicKnifeController* second = game()->currentDynamicKnifeControl.get();
    TapAndFrame();
    EXPECT_TRUE(second->hitOtherKnife);
    RunSeconds(0.5);
    EXPECT_TRUE(game()->disableTouch);  // no throw while the failed knife is on screen
    ASSERT_TRUE(FramesUntil([&] { return game()->GetGameState() != GameState::Playing; }));
    EXPECT_EQ(game()->GetGameState(), GameState::GameOver);  // no network offers a revive
    // The failed knife is switched off but not destroyed, so the pointer can still be read here.
    EXPECT_FALSE(second->gameObject().activeSelf());
    // The game over has reset the run to 0; a level is chosen again when the next scene is built.
    EXPECT_EQ(progress()->CurrentState(), 0);
    EXPECT_FALSE(game()->targetControl->spRender->enabled());
}

}  // namespace
}  // namespace gametest
