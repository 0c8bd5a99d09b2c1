#include "scenes/PlayfieldBuilder.h"

#include <array>
#include <string>
#include <utility>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/game/GameManager.h"
#include "src/playfield/BodyTuning.h"
#include "src/playfield/CoinController.h"
#include "src/playfield/CoinImagies.h"
#include "src/playfield/DynamicKnifeController.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/ObstacleController.h"
#include "src/playfield/PlayfieldLevel.h"
#include "src/playfield/StaticKnifeController.h"
#include "src/playfield/TargetController.h"

namespace scenes {
namespace {

namespace tuning = playfield::tuning;

// Drawing order: the background, then knives and what hides behind the disc, the disc, the
// things on its face, the effects.
constexpr int kBackgroundOrder = -100;
constexpr int kKnifeOrder = -1;
constexpr int kTargetOrder = 0;
constexpr int kOnTargetOrder = 2;
constexpr int kEffectOrder = 10;

constexpr std::array<const char*, PlayfieldBuilder::kSkins> kTargetSkins{
    "wood", "stone", "ice", "metal", "candy", "lava", "jade", "amethyst", "honey", "galaxy"};
// The knife skins in shop order.
constexpr std::array<const char*, 10> kKnifeSkins{"classic", "chef",  "dagger", "katana", "kunai",
                                                  "crystal", "flame", "bone",   "royal",  "neon"};
constexpr std::array<const char*, 4> kObstacleLooks{"spikeball", "apple", "rock", "gem"};
// Where each quarter's centre sits from the disc's centre, as the art cuts them (the skins
// differ by a few hundredths of a unit, too little to see).
constexpr std::array<eng::Vec2, 4> kPieceOffsets{
    {{0.9167f, 0.1094f}, {0.0938f, -0.8698f}, {-0.9115f, -0.0781f}, {-0.0885f, 0.8854f}}};
constexpr float kCoinHalfOffset = 0.1146f;

// The hit colour and the break explosion of each range, after its target's material.
constexpr std::array<eng::Color, PlayfieldBuilder::kSkins> kRangeColours{{
    {0.80f, 0.55f, 0.30f, 1.0f},  // wood
    {0.70f, 0.70f, 0.72f, 1.0f},  // stone
    {0.60f, 0.90f, 1.00f, 1.0f},  // ice
    {0.85f, 0.88f, 0.92f, 1.0f},  // metal
    {1.00f, 0.55f, 0.80f, 1.0f},  // candy
    {1.00f, 0.45f, 0.10f, 1.0f},  // lava
    {0.35f, 0.85f, 0.50f, 1.0f},  // jade
    {0.70f, 0.45f, 0.95f, 1.0f},  // amethyst
    {1.00f, 0.80f, 0.25f, 1.0f},  // honey
    {0.55f, 0.60f, 1.00f, 1.0f},  // galaxy
}};
constexpr eng::Color kGold{1.0f, 0.85f, 0.2f, 1.0f};

void Weigh(eng::Rigidbody2D& body, tuning::BodyTuning weight, eng::RigidbodyType2D type) {
    // The mass after the type: a change of type resets it.
    body.SetBodyType(type);
    body.SetMass(weight.mass);
    body.SetGravityScale(weight.gravityScale);
}

eng::SpriteRenderer& Look(eng::GameObject& object, eng::Sprite sprite, int order) {
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

int RangeOf(int level) {
    return playfield::LevelRangeIndex(level).value_or(0);
}

// The glow of the 19th level of every range: the disc pulses gold.
eng::AnimationClip GlowClip() {
    eng::AnimationClip clip;
    clip.name = "glow";
    clip.length = 1.2f;
    clip.loop = true;
    clip.curve = eng::KeyCurve::Smooth;
    clip.color = {{0.0f, eng::Color::White()},
                  {0.6f, eng::Color(1.0f, 0.85f, 0.45f, 1.0f)},
                  {1.2f, eng::Color::White()}};
    return clip;
}

}  // namespace

eng::Sprite PlayfieldBuilder::Art(const eng::SpriteAtlas* atlas, std::string_view name) {
    if (atlas != nullptr) {
        if (const eng::Sprite* found = atlas->Find(name)) {
            return *found;
        }
    }
    eng::Sprite named;
    named.name = std::string(name);
    return named;
}

void PlayfieldBuilder::BuildBackground(int level) {
    eng::GameObject& background = scene_.CreateObject("Background");
    Look(background, Art("bg_" + std::to_string(RangeOf(level))), kBackgroundOrder);
}

TargetController& PlayfieldBuilder::BuildTarget() {
    eng::GameObject& t = scene_.CreateObject("Target");
    t.transform().SetPosition(kTargetCentre);
    Look(t, Art("target_wood"), kTargetOrder);
    t.AddComponent<eng::CircleCollider2D>().SetRadius(kTargetRadius);
    auto& animator = t.AddComponent<eng::Animator>();
    animator.AddState("glow", GlowClip());
    animator.SetEnabled(false);  // the skins switch it on for the 19th level of a range
    auto& target = t.AddComponent<TargetController>();
    for (std::size_t i = 0; i < kPieceOffsets.size(); ++i) {
        eng::GameObject& piece = scene_.CreateObject("Piece" + std::to_string(i + 1), &t);
        piece.transform().SetLocalPosition(kPieceOffsets[i]);
        Look(piece, Art("target_wood_piece" + std::to_string(i + 1)), kTargetOrder);
        // A trigger: it gives the piece its spin's inertia and stops nothing in flight.
        auto& box = piece.AddComponent<eng::BoxCollider2D>();
        box.SetSize({0.75f, 0.75f});
        box.SetTrigger(true);
        auto& body = piece.AddComponent<eng::Rigidbody2D>();
        Weigh(body, tuning::kTargetPiece, eng::RigidbodyType2D::Kinematic);
        target.brokenPieces.emplace_back(body);
        piece.SetActive(false);
    }
    return target;
}

void PlayfieldBuilder::BuildSkins(TargetController& target) {
    auto& skins = scene_.CreateObject("TargetSkins").AddComponent<MyScript>();
    eng::GameObject& t = target.gameObject();
    skins.targetRenderer = t.GetComponent<eng::SpriteRenderer>();
    eng::Ref<eng::SpriteRenderer>* pieces[] = {&skins.pice1Renderer, &skins.pice2Renderer,
                                               &skins.pice3Renderer, &skins.pice4Renderer};
    for (std::size_t i = 0; i < 4; ++i) {
        *pieces[i] = t.transform().GetChild(i).gameObject().GetComponent<eng::SpriteRenderer>();
    }
    for (const char* skin : kTargetSkins) {
        const std::string base = std::string("target_") + skin;
        SpritePices look;
        look.fullSprite = Art(base);
        look.pice1 = Art(base + "_piece1");
        look.pice2 = Art(base + "_piece2");
        look.pice3 = Art(base + "_piece3");
        look.pice4 = Art(base + "_piece4");
        look.radius = kTargetRadius;
        skins.spritePices.push_back(std::move(look));
    }
    for (const char* knife : kKnifeSkins) {
        skins.staticSyringe.push_back(Art(std::string("knife_") + knife + "_static"));
    }
    skins.hitParticalColor.assign(kRangeColours.begin(), kRangeColours.end());
}

void PlayfieldBuilder::BuildTemplates(GameManager& game, int level) {
    game.dynamicKnifeTemplate = &ThrownKnife();
    game.staticKnifeTemplate = &StaticKnife();
    game.obstacleTemplate = &Obstacle(level);
    game.coinTemplate = &Coin();
    eng::GameObject& hit = Effect("HitEffect", "particle_shard", kRangeColours[0], 14, 0.5f, false);
    hit.GetComponent<eng::ParticleSystem>()->spreadAngle = 140.0f;  // a spray, turned downwards
    game.hitTargetParticleTemplate = &hit;
    game.coinExplodeParticleTemplate =
        &Effect("CoinBurst", "particle_star", kGold, 16, 0.7f, false);
    game.bossExplodeParticleTemplate = &Effect("BossExplosion", "particle_star",
                                               eng::Color(1.0f, 0.5f, 0.3f, 1.0f), 60, 1.2f, false);
    game.virusExplosion.clear();
    for (int k = 0; k < kSkins; ++k) {
        game.virusExplosion.emplace_back(&Effect("Explosion" + std::to_string(k), "particle_shard",
                                                 kRangeColours[static_cast<std::size_t>(k)], 40,
                                                 1.0f, true));
    }
}

// Tagged as a knife: later throws and the coins know it by the tag.
eng::GameObject& PlayfieldBuilder::ThrownKnife() {
    eng::GameObject& knife = scene_.CreateTemplate("Knife");
    knife.SetTag(DynamicKnifeController::kKnifeTag);
    Look(knife, Art("knife_classic"), kKnifeOrder);
    knife.AddComponent<eng::BoxCollider2D>().SetSize(kKnifeSize);
    Weigh(knife.AddComponent<eng::Rigidbody2D>(), tuning::kKnife, eng::RigidbodyType2D::Kinematic);
    knife.AddComponent<DynamicKnifeController>();
    return knife;
}

// Its look is its first child, which the level builder dresses in the shop's skin.
eng::GameObject& PlayfieldBuilder::StaticKnife() {
    eng::GameObject& knife = scene_.CreateTemplate("StaticKnife");
    knife.SetTag(DynamicKnifeController::kKnifeTag);
    eng::GameObject& blade = scene_.CreateObject("Blade", &knife);
    blade.transform().SetLocalPosition(eng::Vec2{0.0f, kStaticKnifeOut});
    Look(blade, Art("knife_classic_static"), kKnifeOrder);
    auto& box = knife.AddComponent<eng::BoxCollider2D>();
    box.SetSize(kKnifeSize);
    box.SetOffset({0.0f, kStaticKnifeOut});
    Weigh(knife.AddComponent<eng::Rigidbody2D>(), tuning::kKnife, eng::RigidbodyType2D::Static);
    knife.AddComponent<StaticKnifeController>();
    return knife;
}

// A throw that meets it fails, so it is tagged as knives are; its edge faces the throws.
eng::GameObject& PlayfieldBuilder::Obstacle(int level) {
    eng::GameObject& obstacle = scene_.CreateTemplate("Obstacle");
    obstacle.SetTag(DynamicKnifeController::kKnifeTag);
    eng::GameObject& look = scene_.CreateObject("Look", &obstacle);
    look.transform().SetLocalPosition(eng::Vec2{0.0f, kObstacleOut});
    const std::size_t kind = static_cast<std::size_t>(RangeOf(level)) % kObstacleLooks.size();
    Look(look, Art(std::string("obstacle_") + kObstacleLooks[kind]), kOnTargetOrder);
    obstacle.AddComponent<eng::EdgeCollider2D>().SetPoints(
        {{-kObstacleHalfWidth, kObstacleOut}, {kObstacleHalfWidth, kObstacleOut}});
    Weigh(obstacle.AddComponent<eng::Rigidbody2D>(), tuning::kObstacle,
          eng::RigidbodyType2D::Static);
    obstacle.AddComponent<ObstacleController>();
    return obstacle;
}

eng::GameObject& PlayfieldBuilder::Coin() {
    eng::GameObject& coin = scene_.CreateTemplate("Coin");
    Look(coin, Art("coin_0"), kOnTargetOrder);
    auto& box = coin.AddComponent<eng::BoxCollider2D>();
    box.SetSize({kCoinSize, kCoinSize});
    box.SetTrigger(true);  // a passing knife is not pushed
    Weigh(coin.AddComponent<eng::Rigidbody2D>(), tuning::kCoin, eng::RigidbodyType2D::Kinematic);
    auto& look = coin.AddComponent<CoinImagies>();
    look.sprites = {Art("coin_0"), Art("coin_1"), Art("coin_2")};
    look.deadSperite = Art("coin_dead");
    look.deadParticals = &Effect("CoinSparkle", "particle_star", kGold, 10, 0.5f, true);
    auto& control = coin.AddComponent<CoinController>();
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject& half = scene_.CreateObject(side < 0.0f ? "HalfLeft" : "HalfRight", &coin);
        half.transform().SetLocalPosition(eng::Vec2{side * kCoinHalfOffset, 0.0f});
        Look(half, Art(side < 0.0f ? "coin_half_left" : "coin_half_right"), kOnTargetOrder);
        auto& halfBox = half.AddComponent<eng::BoxCollider2D>();
        halfBox.SetSize({kCoinSize * 0.5f, kCoinSize});
        halfBox.SetTrigger(true);
        auto& body = half.AddComponent<eng::Rigidbody2D>();
        Weigh(body, tuning::kCoinPiece, eng::RigidbodyType2D::Kinematic);
        control.coinPieces.emplace_back(body);
        half.SetActive(false);
    }
    return coin;
}

eng::GameObject& PlayfieldBuilder::Effect(std::string name, std::string_view sprite,
                                          eng::Color colour, int burst, float lifetime,
                                          bool playOnAwake) {
    eng::GameObject& effect = scene_.CreateTemplate(std::move(name));
    auto& particles = effect.AddComponent<eng::ParticleSystem>();
    particles.sprite = Art(sprite);
    particles.startColor = colour;
    particles.burstCount = burst;
    particles.maxParticles = burst;
    particles.startLifetime = {0.5f, 1.0f};
    particles.startLifetimeMultiplier = lifetime;
    particles.startSpeed = {2.0f, 5.0f};
    particles.startSize = {0.08f, 0.18f};
    particles.endSizeScale = 0.4f;
    particles.gravity = 4.0f;
    particles.spreadAngle = 360.0f;
    particles.sortingOrder = kEffectOrder;
    particles.playOnAwake = playOnAwake;
    return effect;
}

}  // namespace scenes
