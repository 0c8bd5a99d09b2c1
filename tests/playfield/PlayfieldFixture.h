#pragma once

// A small headless play field: an engine on a fixed 1/60 s step with a physics world and a
// camera, the app-wide managers the playfield talks to, a game manager holding a level with
// no knives of its own (the fixture hands it its knives), and the target with its four pieces
// and the templates of the thrown knife, the pre-placed knife, the obstacle, the coin and the
// effects as the play scene's builder makes them from the shipped content.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "scenes/ContentConfig.h"
#include "scenes/PlayfieldBuilder.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/playfield/CoinController.h"
#include "src/playfield/CoinImagies.h"
#include "src/playfield/DynamicKnifeController.h"
#include "src/playfield/ObstacleController.h"
#include "src/playfield/StaticKnifeController.h"
#include "src/playfield/TargetController.h"
#include "src/progress/CoinManager.h"
#include "src/progress/StateManager.h"
#include "src/share/PersistentDataFolder.h"
#include "src/share/ShareManager.h"
#include "tests/support/CaptureRecorder.h"
#include "tests/support/TempFolder.h"

namespace playfieldtest {

// The shipped look and bodies: the play scene's builder makes the fixture's target and
// templates from them.
inline const scenes::ContentConfig& ShippedContent() {
    static const scenes::ContentConfig content =
        scenes::ContentConfig::Load(scenes::ContentConfig::ShippedFolder());
    return content;
}

inline constexpr eng::Vec2 kTargetCentre = scenes::PlayfieldBuilder::kTargetCentre;
inline const float kTargetRadius = ShippedContent().skins.front().radius;
inline const eng::Vec2 kKnifeSize = ShippedContent().timings.knifeSize;
// Where the knives wait below the view, and where they are thrown from: half a knife plus 0.5
// above the bottom edge.
inline constexpr eng::Vec2 kSpawn{0.0f, -6.0f};
inline const eng::Vec2 kThrowPosition{0.0f, -5.0f + kKnifeSize.y * 0.5f + 0.5f};

using TempFolder = ::testsupport::TempFolder;

inline eng::Sprite NamedSprite(std::string name) {
    eng::Sprite s;
    s.name = std::move(name);
    return s;
}

// What the level of the fixture's game manager is like; set before Start().
struct LevelSetup {
    int speed = 0;  // degrees per second; 0 leaves the target standing
    std::vector<LerpType> curves{LerpType::Liner};
    int bossLevel = 0;     // > 0: the level is this boss
    int highestState = 0;  // stored before the scene starts (0: none stored)
    // Objects the builder places on the rim, one a frame from the first frame on.
    int coins = 0;
    int staticKnives = 0;
    int obstacles = 0;
};

class Playfield {
public:
    explicit Playfield(LevelSetup setup = {}) : setup_(std::move(setup)) {
        prefs = std::make_unique<eng::Preferences>(folder_.Path(), [](std::string_view) {});
        if (setup_.highestState > 0) {
            prefs->SetInt(Tessaro::StateManager::HIGHESTSTATE, setup_.highestState);
        }
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::FixedStepClock>());
        engine->Services().Register(prefs.get());
        engine->Services().Register(&camera);
        // Where a failed throw's screenshot would go, and what is asked to take it.
        dataFolder.path = folder_.Path();
        engine->Services().Register(&dataFolder);
        engine->Services().Register<eng::IRenderer>(&captures);
        physics = std::make_unique<eng::PhysicsWorld>(*engine);
        BuildScene();
        engine->Frame();  // first frames: Start passes, the level is prepared
        // A prepared level keeps its target hidden until play begins; these tests look at the
        // target in view, as it is in play.
        target->SetRenderers(true);
    }
    ~Playfield() {
        physics.reset();
        engine.reset();
    }
    Playfield(const Playfield&) = delete;
    Playfield& operator=(const Playfield&) = delete;

    eng::Scene& scene() { return engine->scene(); }
    GameManager& game() { return *GameManager::Instance(); }
    Tessaro::SoundManager& sound() { return *Tessaro::SoundManager::Instance(); }

    void Frames(int count) { engine->RunFrames(count); }
    void Seconds(double seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Runs frames until `done` holds (at most `limit` frames); returns whether it held.
    template <class F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine->Frame();
        }
        return done();
    }

    // Thrown knives waiting at the spawn point, handed to the game manager in list order.
    std::vector<DynamicKnifeController*> AddKnives(int count) {
        std::vector<DynamicKnifeController*> made;
        for (int i = 0; i < count; ++i) {
            eng::GameObject& knife =
                scene().Instantiate(*knifeTemplate, eng::Vec3(kSpawn, 0.0f), 0.0f);
            auto* control = knife.GetComponent<DynamicKnifeController>();
            game().listDynamicKnifeControl.emplace_back(control);
            knife.SetActive(false);
            made.push_back(control);
        }
        game().knifeCount = static_cast<int>(game().listDynamicKnifeControl.size());
        return made;
    }
    // Brings the current knife up as the game manager does, and lets it glide into place.
    DynamicKnifeController& BringKnife() {
        game().MoveKnifeToKnifePosition();
        Frames(6);
        return *game().currentDynamicKnifeControl;
    }
    // The throw of a tap: the count goes down first, then the knife flies.
    void Throw(float speed = 100.0f) {
        game().disableTouch = true;
        --game().knifeCount;
        game().currentDynamicKnifeControl->MoveUp(speed);
    }

    // The builder's placement: on the rim at `degrees` from +x, turned so its local up points
    // away from the target's centre, as a child of the target.
    eng::GameObject& PlaceOnRim(const eng::GameObject& original, float degrees) {
        const eng::Vec2 c = target->transform().position().xy();
        const eng::Vec2 p =
            c + eng::Vec2{std::cos(degrees * eng::kDeg2Rad), std::sin(degrees * eng::kDeg2Rad)} *
                    kTargetRadius;
        eng::GameObject& o = scene().Instantiate(original, eng::Vec3(p, 0.0f), RimRotation(p, c));
        o.transform().SetParent(&target->gameObject(), true);
        return o;
    }
    static float RimRotation(eng::Vec2 p, eng::Vec2 c) {
        const eng::Vec2 d = (p - c) / (p - c).Length();
        float a = std::acos(std::clamp(d.y, -1.0f, 1.0f)) * eng::kRad2Deg;
        if (c.x < p.x) {
            a = 360.0f - a;
        }
        return a;
    }
    // A knife already stuck in the target at a world point, upright as stuck knives are.
    eng::GameObject& StuckKnifeAt(eng::Vec2 at) {
        eng::GameObject& o = scene().Instantiate(*knifeTemplate, eng::Vec3(at, 0.0f), 0.0f);
        o.transform().SetParent(&target->gameObject(), true);
        return o;
    }

    // The level's range explosions, "Explosion0" to "Explosion9".
    int ExplosionsOf(int index) const {
        int n = 0;
        for (const eng::GameObject* o : engine->scene().objects()) {
            n += o->name() == "Explosion" + std::to_string(index) ? 1 : 0;
        }
        return n;
    }
    int AllExplosions() const {
        int n = 0;
        for (int i = 0; i < 10; ++i) {
            n += ExplosionsOf(i);
        }
        return n;
    }
    int Plays(const Tessaro::SoundManager::Sound& which) {
        int n = 0;
        for (const auto& r : sound().requests()) {
            n += (r.kind == Tessaro::SoundManager::Request::Kind::PlaySound && r.sound == &which)
                     ? 1
                     : 0;
        }
        return n;
    }

    eng::Camera camera;
    Tessaro::PersistentDataFolder dataFolder;
    testsupport::CaptureRecorder captures;
    std::unique_ptr<eng::Preferences> prefs;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::PhysicsWorld> physics;
    TargetController* target = nullptr;
    std::vector<eng::Rigidbody2D*> pieces;
    VeltraAds* veltra = nullptr;
    eng::GameObject* knifeTemplate = nullptr;
    eng::GameObject* staticKnifeTemplate = nullptr;
    eng::GameObject* obstacleTemplate = nullptr;
    eng::GameObject* coinTemplate = nullptr;

private:
    void BuildScene() {
        scene().Author([this] {
            veltra = &scene().CreateObject("VeltraAds").AddComponent<VeltraAds>();
            scene().CreateObject("FacebookAds").AddComponent<FacebookAds>();
            scene().CreateObject("GoogleAds").AddComponent<GoogleAds>();
            scene().CreateObject("StateManager").AddComponent<Tessaro::StateManager>();
            scene().CreateObject("CoinManager").AddComponent<Tessaro::CoinManager>();
            scene().CreateObject("ShareManager").AddComponent<Tessaro::ShareManager>();
            scene().CreateObject("SoundManager").AddComponent<Tessaro::SoundManager>();
            BuildPlayfield();
        });
    }

    // The target and the templates as the play scene's builder makes them from the content.
    void BuildPlayfield() {
        scenes::PlayfieldBuilder builder(scene(), nullptr, content);
        target = &builder.BuildTarget(kLevel);
        for (const auto& piece : target->brokenPieces) {
            pieces.push_back(piece.get());
        }
        auto& gm = scene().CreateObject("GameManager").AddComponent<GameManager>();
        builder.BuildTemplates(gm, kLevel);
        knifeTemplate = gm.dynamicKnifeTemplate.get();
        staticKnifeTemplate = gm.staticKnifeTemplate.get();
        obstacleTemplate = gm.obstacleTemplate.get();
        coinTemplate = gm.coinTemplate.get();
        BuildLevel(gm);
    }

    // The level the game manager plays, built for the fixture's setup.
    void BuildLevel(GameManager& gm) {
        gm.targetControl = target;
        gm.knifePosition = kThrowPosition;
        NormalStateConfig level;
        level.MinState = 1;
        level.MaxState = 1000;
        level.MinTargetRotatingSpeed = setup_.speed;
        level.MaxTargetRotatingSpeed = setup_.speed;
        level.LerpTypes = setup_.curves;
        level.CoinFrequency = 1.0f;
        level.minCoinNumber = level.maxCoinNumber = setup_.coins;
        level.StaticKnifeFrequency = 1.0f;
        level.minStaticKnifeNumber = level.maxStaticKnifeNumber = setup_.staticKnives;
        level.ObstacleFrequency = 1.0f;
        level.minObstacleNumber = level.maxObstacleNumber = setup_.obstacles;
        gm.listNormalStateConfig = {level};
        BossStateConfig boss;
        boss.FinishedState = setup_.bossLevel > 0 ? setup_.bossLevel : 999;
        boss.MinRotatingSpeed = setup_.speed;
        boss.MaxRotatingSpeed = setup_.speed;
        boss.LerpTypes = setup_.curves;
        gm.listBossStateConfig = {boss};
        gm.testingBossState = setup_.bossLevel;
    }

    static constexpr int kLevel = 1;  // dressed in the first range's look
    const scenes::ContentConfig& content = ShippedContent();
    LevelSetup setup_;
    TempFolder folder_;
};

}  // namespace playfieldtest
