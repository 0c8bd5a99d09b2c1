// The play scene dressed, sized and timed from the look content: a change in the files shows
// in the built target, templates and game manager.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiRect.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "src/playfield/MyScript.h"
#include "tests/content/ContentFolder.h"
#include "tests/game/MatchFixture.h"

namespace contenttest {
namespace {

using nlohmann::json;

class ContentSceneTest : public gametest::MatchTest {
protected:
    // The shipped levels beside the test's own look files.
    void RegisterScene() {
        for (const char* file : {"levels.json", "bosses.json", "checkpoints.json"}) {
            if (!std::filesystem::exists(content_.path() / file)) {
                std::filesystem::copy_file(ShippedFolder() / file, content_.path() / file);
            }
        }
        content_.Write();
        scenes::GameplayScene::Register(*engine, scenes::GameplayConfig::Load(content_.path()));
    }
    ContentFolder content_;
};

TEST_F(ContentSceneTest, TheSceneTakesItsLookAndTimingsFromTheContent) {
    for (json& skin : content_.skins["skins"]) {
        skin["radius"] = 1.6;
    }
    content_.skins["skins"][0]["pieces"][1]["offset"] = {0.25, -0.75};
    content_.knives["knives"][0]["staticSprite"] = "knife_neon_static";
    content_.look["hitColours"][0] = {0.1, 0.2, 0.3, 1.0};
    content_.look["obstacleSprites"] = {"obstacle_gem"};
    content_.timings["knifeUpSpeed"] = 42;
    content_.timings["reviveWaitTime"] = 6;
    content_.timings["initialCoins"] = 77;
    content_.timings["knifeDisableColor"] = {0.5, 0.0, 0.0, 1.0};
    content_.timings["bodies"]["coin"]["size"] = {0.4, 0.3};
    RegisterScene();
    LoadGameplay();
    ASSERT_NE(game(), nullptr);

    const eng::GameObject& t = target()->gameObject();
    EXPECT_FLOAT_EQ(t.GetComponent<eng::CircleCollider2D>()->radius(), 1.6f);
    EXPECT_EQ(t.transform().GetChild(1).localPosition().xy(), (eng::Vec2{0.25f, -0.75f}));
    const MyScript* skins = MyScript::Instance();
    ASSERT_NE(skins, nullptr);
    EXPECT_FLOAT_EQ(skins->spritePices[9].radius, 1.6f);
    EXPECT_EQ(skins->spritePices[3].pice2.name, "target_metal_piece2");
    EXPECT_EQ(skins->staticSyringe.front().name, "knife_neon_static");
    EXPECT_EQ(skins->hitParticalColor.front(), eng::Color(0.1f, 0.2f, 0.3f, 1.0f));

    EXPECT_FLOAT_EQ(game()->knifeUpSpeed, 42.0f);
    EXPECT_FLOAT_EQ(game()->reviveWaitTime, 6.0f);
    EXPECT_EQ(game()->knifeDisableColor, eng::Color(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(game()->coinTemplate->GetComponent<eng::BoxCollider2D>()->size(),
              (eng::Vec2{0.4f, 0.3f}));
    const eng::GameObject& obstacleLook =
        game()->obstacleTemplate->transform().GetChild(0).gameObject();
    EXPECT_EQ(obstacleLook.GetComponent<eng::SpriteRenderer>()->sprite.name, "obstacle_gem");
    // The first launch's gift on top of the balance a new wallet starts from.
    EXPECT_EQ(wallet()->Coins(), 77 + Tessaro::CoinManager::FIRST_LAUNCH_GIFT);
}

// The bound on a level's knives is what the knife-count column can show: at the most the content
// allows, every icon is on the screen and below the boss's name at its top.
TEST_F(ContentSceneTest, EveryIconOfTheMostKnivesALevelMayHaveShowsBelowTheBossName) {
    json levels = Shipped("levels.json");
    for (json& range : levels["ranges"]) {
        range["MinKnifeNumber"] = scenes::GameplayConfig::kMostKnives;
        range["MaxKnifeNumber"] = scenes::GameplayConfig::kMostKnives;
    }
    std::ofstream(content_.path() / "levels.json") << levels.dump();
    RegisterScene();
    LoadGameplay();
    engine->Frame();

    // Laid out as the UI system does before drawing a frame.
    ui()->knifeCountUI->GetComponent<eng::GridLayoutGroup>()->LayoutNow();
    const eng::Transform& icons = ui()->knifeCountUI->transform();
    ASSERT_EQ(icons.childCount(), static_cast<std::size_t>(scenes::GameplayConfig::kMostKnives));
    const auto* name = ui()->bossFightUI->GetComponent<eng::UiRect>();
    const float nameBottom = name->WorldCenter().y - name->size.y * 0.5f;
    for (std::size_t i = 0; i < icons.childCount(); ++i) {
        const auto* icon = icons.GetChild(i).gameObject().GetComponent<eng::UiRect>();
        // Tilted by 20 degrees, an icon reaches a little past half its height.
        const float reach =
            icon->size.y * 0.5f * std::cos(0.35f) + icon->size.x * 0.5f * std::sin(0.35f);
        EXPECT_GT(icon->WorldCenter().y - reach, 0.0f) << "icon " << i;
        EXPECT_LT(icon->WorldCenter().y + reach, nameBottom) << "icon " << i;
    }
}

}  // namespace
}  // namespace contenttest
