#pragma once

#include <filesystem>
#include <vector>

#include "scenes/ContentConfig.h"
#include "scenes/OtherGamesConfig.h"
#include "scenes/ShareConfig.h"
#include "src/ads/sim/SimulatedAdsConfig.h"
#include "src/game/LevelPlan.h"
#include "src/game/types/BossStateConfig.h"
#include "src/game/types/NormalStateConfig.h"

namespace scenes {

// The level content of the play scene, as authored in assets/config:
//   levels.json       the ranges of normal levels
//   bosses.json       the boss levels
//   checkpoints.json  the levels that become the level checkpoint when finished
// and the look beside them (ContentConfig).
struct GameplayConfig {
    // A last range ending at this level or beyond stands for "and every level after".
    static constexpr int kOpenEnd = LevelPlan::kOpenEnd;
    // Rim points of the target: no level can place more objects than this.
    static constexpr int kRimPoints = 16;
    // Knives of one level: the knife-count column at the left edge holds this many in its box
    // below the header, its icons made smaller when there are more than fit at full size.
    static constexpr int kMostKnives = 15;

    std::vector<NormalStateConfig> normalLevels;
    std::vector<BossStateConfig> bosses;
    std::vector<int> checkpoints;
    ContentConfig content;
    ShareConfig share;  // share.json, from the shipped content when the folder has none
    // ads.json, likewise: the ad networks' identifiers and how the simulated ones behave.
    ads::sim::SimulatedAdsConfig ads;
    // games.json, likewise: the maker's other games behind the game-over form's buttons.
    OtherGamesConfig otherGames;

    // Reads and checks the files in `folder`; throws ConfigError naming the file and
    // the entry at the first problem. A boss's sprite is known by name only
    // (BossSprite.name); the picture itself is looked up when the art is loaded. The look's
    // files missing from `folder` are read from the shipped content.
    static GameplayConfig Load(const std::filesystem::path& folder);

    // Every picture the content names, the boss faces among them, is in `atlas`; throws
    // ConfigError for the first that is not.
    void CheckSprites(const eng::SpriteAtlas& atlas) const;

private:
    std::filesystem::path bossesFile_;
};

}  // namespace scenes
