// The play scene is dressed for the level it plays: the sky, the target with its break-apart
// pieces and the obstacles follow that level's range, whether the level follows a finished one
// or resumes a run, and every level after 200 wears one look.

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

class DressingTest : public MatchTest {
protected:
    DressingTest()
        : config_(scenes::GameplayConfig::Load(std::filesystem::path(RIMBLADE_SOURCE_DIR) /
                                               "assets" / "config")) {
        scenes::GameplayScene::Register(*engine, config_);
    }

    // What the scene shows, checked against the look of range `k`.
    void ExpectDressedAs(std::size_t k) const {
        const scenes::LookConfig& look = config_.content.look;
        const scenes::TargetSkin& skin = config_.content.skins.at(k);
        const eng::GameObject* sky = engine->scene().Find("Background");
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->GetComponent<eng::SpriteRenderer>()->sprite.name, look.backgrounds.at(k));
        const eng::GameObject& t = game()->targetControl->gameObject();
        EXPECT_EQ(t.GetComponent<eng::SpriteRenderer>()->sprite.name, skin.sprite);
        for (std::size_t i = 0; i < skin.pieces.size(); ++i) {
            SCOPED_TRACE("piece " + std::to_string(i + 1));
            const eng::Transform& piece = t.transform().GetChild(i);
            EXPECT_EQ(piece.gameObject().GetComponent<eng::SpriteRenderer>()->sprite.name,
                      skin.pieces[i].sprite);
            EXPECT_EQ(piece.localPosition().xy(), skin.pieces[i].offset);
        }
        const eng::GameObject& obstacleLook =
            game()->obstacleTemplate->transform().GetChild(0).gameObject();
        EXPECT_EQ(obstacleLook.GetComponent<eng::SpriteRenderer>()->sprite.name,
                  look.obstacleSprites.at(k % look.obstacleSprites.size()));
    }

    scenes::GameplayConfig config_;
};

TEST_F(DressingTest, TheSceneWearsTheLookOfTheLevelItPlays) {
    struct Case {
        const char* what;
        int highest;     // HIGHESTSTATE stored at launch
        int checkpoint;  // STATE_SAVED_POINT stored at launch
        int finished;    // levels finished before the scene looked at
        int level;
        std::size_t range;  // whose look the scene wears
    };
    const Case cases[] = {
        {"the next level enters a new range", 60, 60, 1, 61, 3},
        {"a run resumed below the best level", 150, 60, 0, 60, 2},
        {"the first level after 200", 200, 200, 1, 201, 0},
        {"a later level after 200", 300, 250, 1, 251, 0},
        {"a run resumed after 200", 300, 250, 0, 250, 0},
        {"a run resumed at 200 from beyond it", 300, 200, 0, 200, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        scenes::GameplayScene::Register(*engine, config_);
        prefs->DeleteAll();
        prefs->SetInt(Tessaro::StateManager::HIGHESTSTATE, c.highest);
        prefs->SetInt(GameManager::StateSavedPoint_PPK, c.checkpoint);
        LoadGameplay();
        for (int i = 0; i < c.finished; ++i) {
            FinishLevelAndReload();
        }
        ASSERT_EQ(progress()->CurrentState(), c.level);
        ASSERT_FALSE(game()->IsBossState());
        ExpectDressedAs(c.range);
        const eng::GameObject& t = game()->targetControl->gameObject();
        EXPECT_FALSE(t.GetComponent<eng::Animator>()->enabled());
        EXPECT_EQ(t.GetComponent<eng::SpriteRenderer>()->color, eng::Color::White());
    }
}

}  // namespace
}  // namespace gametest
