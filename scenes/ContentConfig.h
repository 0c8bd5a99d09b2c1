#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"

namespace scenes {

// A picture by its name in the art, placed relative to what it belongs to.
struct PlacedSprite {
    std::string sprite;
    eng::Vec2 offset;
};

// One target look (skins.json): the whole disc, its four break-apart quarters placed from the
// disc's centre, and the circle the knives meet.
struct TargetSkin {
    std::string name;
    std::string sprite;
    std::array<PlacedSprite, 4> pieces;  // pieces 1 to 4
    float radius = 0.0f;
    eng::Vec2 offset;
};

// One knife of the shop (knives.json) and the look of the same knife pre-placed on a target.
struct KnifeSkin {
    std::string name;  // upper-cased, its unlock key
    std::string sprite;
    std::string staticSprite;
    int price = 0;
    bool free = false;
};

// The coins on the rim (look.json).
struct CoinLook {
    std::vector<std::string> sprites;  // the looks it changes between
    std::string deadSprite;
    std::array<PlacedSprite, 2> halves;  // what a reward coin bursts into, left then right
};

// Colours and pictures that follow the level's range of 20 levels, and the rest of the look.
struct LookConfig {
    std::vector<std::string> backgrounds;      // one per range
    std::vector<eng::Color> hitColours;        // the hit spray, one per range
    std::vector<eng::Color> explosionColours;  // a breaking target, one per range
    std::vector<std::string> obstacleSprites;  // range k shows entry k modulo their number
    eng::Color coinColour;                     // a coin's sparkle and a reward coin's burst
    eng::Color bossExplosionColour;
    eng::Color glowColour;  // the disc's pulse on the 19th level of a range
    CoinLook coin;
};

// The weight of a body and how strongly gravity pulls it.
struct BodyWeight {
    float mass = 1.0f;
    float gravityScale = 1.0f;
};

// Timings, knife-count colours, the first balance and the bodies of the playfield
// (timings.json). Sizes are in world units.
struct TimingsConfig {
    float knifeDelayTime = 0.0f;
    float knifeUpSpeed = 0.0f;
    float reviveWaitTime = 0.0f;
    eng::Color knifeEnableColor;
    eng::Color knifeDisableColor;
    int initialCoins = 0;

    BodyWeight knife;
    eng::Vec2 knifeSize;
    float staticKnifeOut = 0.0f;  // a pre-placed knife's look and box, out from its rim point
    BodyWeight coin;
    eng::Vec2 coinSize;
    BodyWeight coinPiece;
    BodyWeight obstacle;
    float obstacleWidth = 0.0f;
    float obstacleOut = 0.0f;
    BodyWeight targetPiece;
    eng::Vec2 targetPieceSize;
};

// The look of the play scene, as authored in assets/config:
//   skins.json    the ten target skins, one per range of 20 levels
//   knives.json   the knife skins of the shop in shop order
//   look.json     colours and pictures by range, obstacles and coins
//   timings.json  timings, knife-count colours, the first balance and the bodies
struct ContentConfig {
    static constexpr int kRanges = 10;     // levels 1 to 200 in ranges of 20
    static constexpr int kRimPoints = 16;  // 22.5 degrees apart

    std::vector<TargetSkin> skins;
    std::vector<KnifeSkin> knives;
    LookConfig look;
    TimingsConfig timings;

    // Reads and checks the four files in `folder`; throws ConfigError naming the file and the
    // entry at the first problem.
    static ContentConfig Load(const std::filesystem::path& folder);
    // The same, each file read from `folder` where it is there and from `fallback` otherwise:
    // a content folder of its own may change the levels only.
    static ContentConfig Load(const std::filesystem::path& folder,
                              const std::filesystem::path& fallback);
    // The shipped content folder of this build.
    static std::filesystem::path ShippedFolder();

    // Every picture named above is in `atlas`; throws ConfigError for the first that is not.
    void CheckSprites(const eng::SpriteAtlas& atlas) const;

private:
    std::filesystem::path skinsFile_, knivesFile_, lookFile_;
};

}  // namespace scenes
