#pragma once

// The knife shop as the app builds it: the play scene and the shop registered from a content
// folder of the test's own (the shipped content, with levels a test may change), on the match
// fixture's engine and store. Without a renderer the pictures are known by name.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "scenes/CharacterScene.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "scenes/ShopCells.h"
#include "src/progress/CharacterHandler.h"
#include "src/progress/CharacterInfo.h"
#include "src/progress/CharacterManager.h"
#include "tests/game/MatchFixture.h"
#include "tests/support/TempFolder.h"

namespace shoptest {

inline std::filesystem::path ShippedFolder() {
    return std::filesystem::path(RIMBLADE_SOURCE_DIR) / "assets" / "config";
}

inline nlohmann::json Shipped(const char* file) {
    std::ifstream in(ShippedFolder() / file);
    return nlohmann::json::parse(in);
}

// The shipped knives, in shop order: classic (free), chef 100, dagger 150, katana 200, ...
inline constexpr int kChef = 1;
inline constexpr int kKatana = 3;

class ShopTest : public gametest::MatchTest {
protected:
    nlohmann::json levels = Shipped("levels.json");
    nlohmann::json knives = Shipped("knives.json");

    // Writes the content and registers the scenes; the next load builds from it.
    void Register() {
        for (const char* file :
             {"bosses.json", "checkpoints.json", "skins.json", "look.json", "timings.json"}) {
            std::filesystem::copy_file(ShippedFolder() / file, content_.Path() / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::ofstream(content_.Path() / "levels.json") << levels.dump();
        std::ofstream(content_.Path() / "knives.json") << knives.dump();
        scenes::GameplayScene::Register(*engine, scenes::GameplayConfig::Load(content_.Path()));
    }

    // A player who has had the first-launch gift and holds `coins`.
    void HoldCoins(int coins) {
        prefs->SetInt(Tessaro::CoinManager::FIRST_LAUNCH_KEY, 1);
        prefs->SetInt(Tessaro::CoinManager::PPK_COINS, coins);
    }

    // The play scene first, as the app starts; then the shop, through its first frames.
    void OpenShop() {
        Register();
        LoadGameplay();
        EnterShop();
    }
    void EnterShop() {
        ASSERT_TRUE(engine->LoadScene(scenes::CharacterScene::kName));
        engine->Frame();
        engine->Frame();
    }

    CharacterHandler* shop() const { return engine->scene().FindObjectOfType<CharacterHandler>(); }
    CharacterInfo& Cell(int index) const {
        eng::GameObject* cell = engine->scene().Find("Cell" + std::to_string(index));
        EXPECT_NE(cell, nullptr) << "Cell" << index;
        return *cell->GetComponent<CharacterInfo>();
    }
    static const eng::Image& KnifeImage(const CharacterInfo& cell) {
        return *cell.transform().GetChild(0).gameObject().GetComponent<eng::Image>();
    }
    static bool Shown(const eng::Ref<eng::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // The store as a new launch would read it from the disk.
    int OnDisk(std::string_view key) const {
        const eng::Preferences reread(folder.Path(), [](std::string_view) {});
        return reread.GetInt(key, -1);
    }
    // The picture every knife thrown in this level wears ("" outside the play scene).
    std::string ThrownKnifeSprite() const {
        if (game() == nullptr || !game()->dynamicKnifeTemplate) {
            return {};
        }
        return game()->dynamicKnifeTemplate->GetComponent<eng::SpriteRenderer>()->sprite.name;
    }

private:
    testsupport::TempFolder content_{"rimblade-shop-content"};
};

}  // namespace shoptest
