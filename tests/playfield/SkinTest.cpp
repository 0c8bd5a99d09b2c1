// Target skins by level: the ten ranges of 20 levels, the collider set with the skin, the
// animation on the 19th level of a range, and the skin of the highest level at start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/PlayfieldLevel.h"
#include "src/progress/StateManager.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace playfieldtest {
namespace {

// This offset, the small radius and the red colour match no skin entry and no value a refresh
// sets, so finding them after a refresh shows the field was left alone. Skin offsets run from (0,
// 0) to (9, -9) and radii from 1.0 to 1.9.
constexpr eng::Vec2 kAuthoredOffset{9.0f, 9.0f};
constexpr float kAuthoredRadius = 0.1f;
const eng::Color kAuthoredColor{1.0f, 0.0f, 0.0f, 1.0f};

// A scene with the progress and the skin selector over a target and its four pieces.
class SkinScene {
public:
    // The highest level is stored before the engine exists, because the first frame at the end
    // already picks a skin from it. A test therefore sees a scene whose starting skin is settled.
    explicit SkinScene(int highestState) {
        prefs = std::make_unique<eng::Preferences>(folder.Path(), [](std::string_view) {});
        prefs->SetInt(Tessaro::StateManager::HIGHESTSTATE, highestState);
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::FixedStepClock>());
        engine->Services().Register(prefs.get());
        physics = std::make_unique<eng::PhysicsWorld>(*engine);
        eng::Scene& scene = engine->scene();
        scene.Author([&] {
            scene.CreateObject("StateManager").AddComponent<Tessaro::StateManager>();
            eng::GameObject& target = scene.CreateObject("Target");
            renderers[0] = &target.AddComponent<eng::SpriteRenderer>();
            // Sprites here carry only a name, which is what Entry() compares; no image is needed.
            renderers[0]->sprite = NamedSprite("authored");
            renderers[0]->color = kAuthoredColor;
            circle = &target.AddComponent<eng::CircleCollider2D>();
            circle->SetRadius(kAuthoredRadius);
            circle->SetOffset(kAuthoredOffset);
            animator = &target.AddComponent<eng::Animator>();
            for (int i = 1; i <= 4; ++i) {
                eng::GameObject& piece = scene.CreateObject("Piece" + std::to_string(i), &target);
                renderers[i] = &piece.AddComponent<eng::SpriteRenderer>();
                renderers[i]->sprite = NamedSprite("authored");
            }
            auto& skins = scene.CreateObject("TargetSkins").AddComponent<MyScript>();
            skins.targetRenderer = renderers[0];
            skins.pice1Renderer = renderers[1];
            skins.pice2Renderer = renderers[2];
            skins.pice3Renderer = renderers[3];
            skins.pice4Renderer = renderers[4];
            // The position in the list is the range index, so entry k must be pushed k-th. The
            // number k is also written into the five sprite names, from which Entry() reads it
            // back.
            for (int k = 0; k < 10; ++k) {
                const std::string n = std::to_string(k);
                SpritePices skin;
                skin.fullSprite = NamedSprite("full" + n);
                skin.pice1 = NamedSprite("p1_" + n);
                skin.pice2 = NamedSprite("p2_" + n);
                skin.pice3 = NamedSprite("p3_" + n);
                skin.pice4 = NamedSprite("p4_" + n);
                skin.radius = 1.0f + 0.1f * static_cast<float>(k);
                // Distinct for each entry, so an offset wrongly copied from a later range, such as
                // (1, -1) from entry 1, would differ from the authored (9, 9).
                skin.offset = {static_cast<float>(k), -static_cast<float>(k)};
                skins.spritePices.push_back(skin);
            }
        });
        engine->Frame();
    }
    // The physics world was built on the engine, so it goes first.
    ~SkinScene() {
        physics.reset();
        engine.reset();
    }
    SkinScene(const SkinScene&) = delete;
    SkinScene& operator=(const SkinScene&) = delete;

    void Play(int level) {
        // The level passed in is meant as an absolute number. The range edges in the tests, 20 in
        // entry 0 and 21 in entry 1, hold only if adding starts from zero.
        Tessaro::StateManager::Instance()->ResetState();
        Tessaro::StateManager::Instance()->AddState(level);  // refreshes the skin
    }
    // The skin every sprite shows: its entry, or -1 for the authored look; "mixed" otherwise.
    int Entry() const {
        const std::string& full = renderers[0]->sprite.name;
        if (full == "authored") {
            for (auto* r : renderers) {
                EXPECT_EQ(r->sprite.name, "authored");
            }
            return -1;
        }
        // Drops the four letters of "full", so "full7" gives "7". The target's sprite decides the
        // result; a piece that disagrees records a test failure but does not change the number
        // returned.
        const std::string n = full.substr(4);
        EXPECT_EQ(renderers[1]->sprite.name, "p1_" + n);
        EXPECT_EQ(renderers[2]->sprite.name, "p2_" + n);
        EXPECT_EQ(renderers[3]->sprite.name, "p3_" + n);
        EXPECT_EQ(renderers[4]->sprite.name, "p4_" + n);
        return std::stoi(n);
    }

    TempFolder folder;
    std::unique_ptr<eng::Preferences> prefs;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::PhysicsWorld> physics;
    // Index 0 is the target and 1 to 4 its pieces. The scene owns them, so these pointers are
    // valid only while the engine lives.
    eng::SpriteRenderer* renderers[5] = {};
    eng::CircleCollider2D* circle = nullptr;
    eng::Animator* animator = nullptr;
};

TEST(SkinTest, EachRangeOfTwentyLevelsWearsItsSkin) {
    struct Case {
        int level;
        int entry;  // -1: the authored look stays
        bool animated;
    };
    // The entry is (level - 1) / 20: level 20 gives 0, 21 gives 1 and 200 gives 9. The animated
    // levels 19, 39 and 199 are each one short of their range's end.
    const Case cases[] = {
        {1, 0, false},  {19, 0, true},  {20, 0, false},  {21, 1, false},   {39, 1, true},
        {41, 2, false}, {199, 9, true}, {200, 9, false}, {201, -1, false}, {0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A fresh scene per case matters: the first range sets the collider's offset to zero and
        // later ones leave it, so a shared scene would carry that zero into the next cases.
        SkinScene scene(1000);  // a highest level outside every range: the authored look
        ASSERT_EQ(scene.Entry(), -1);
        scene.renderers[0]->color = kAuthoredColor;  // as a 19th level's animation leaves it
        scene.Play(c.level);
        EXPECT_EQ(scene.Entry(), c.entry);
        const float radius =
            c.entry < 0 ? kAuthoredRadius : 1.0f + 0.1f * static_cast<float>(c.entry);
        EXPECT_FLOAT_EQ(scene.circle->radius(), radius);
        // Only the first range sets the collider's offset; the others keep the scene's.
        const eng::Vec2 offset = c.entry == 0 ? eng::Vec2{0.0f, 0.0f} : kAuthoredOffset;
        EXPECT_EQ(scene.circle->offset(), offset);
        EXPECT_EQ(scene.animator->enabled(), c.animated);
        // White is expected for levels 0 and 201 too: the colour is reset even when no skin is put
        // on.
        EXPECT_EQ(scene.renderers[0]->color, c.animated ? kAuthoredColor : eng::Color::White());
    }
}

// Level 45 falls in entry 2 and level 12 in entry 0, so the level being played replaces the
// highest one as the source of the skin.
TEST(SkinTest, TheFirstFrameShowsTheHighestLevelsSkinUntilTheLevelIsPrepared) {
    SkinScene scene(45);
    EXPECT_EQ(scene.Entry(), 2);
    scene.Play(12);
    EXPECT_EQ(scene.Entry(), 0);
}

TEST(SkinTest, LevelRangesCoverOneToTwoHundredOnly) {
    // Zero and -5 need a lower bound of their own: integer division truncates toward zero, so (0 -
    // 1) / 20 and (-5 - 1) / 20 would both give range 0.
    const std::pair<int, std::optional<int>> cases[] = {
        {0, std::nullopt}, {1, 0},   {20, 0},  {21, 1},
        {40, 1},           {181, 9}, {200, 9}, {201, std::nullopt},
        {-5, std::nullopt}};
    for (const auto& [level, range] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(playfield::LevelRangeIndex(level), range);
    }
}

}  // namespace
}  // namespace playfieldtest
