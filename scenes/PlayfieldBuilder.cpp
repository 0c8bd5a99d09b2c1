/*
 * Builds the visible and solid parts of the play field from the content: the background, the
 * target with its pieces, the table of skins, and the templates handed to the game manager. The
 * level is reduced to a range by RangeOf, and that index picks the background, the target skin and
 * the obstacle look. BuildTarget has to run first, since BuildSkins and BuildFailFeedback work on
 * the target it returns, and BuildSkins finds the pieces by their place among its children.
 * Pictures are resolved through Art, so the same objects come out with or without an atlas.
 */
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
#include "src/playfield/CoinController.h"
#include "src/playfield/CoinImagies.h"
#include "src/playfield/DynamicKnifeController.h"
#include "src/playfield/FailFeedback.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/ObstacleController.h"
#include "src/playfield/PlayfieldLevel.h"
#include "src/playfield/StaticKnifeController.h"
#include "src/playfield/TargetController.h"

namespace scenes {
namespace {

// Drawing order: the background, then knives and what hides behind the disc, the disc, the
// things on its face, the effects.
constexpr int kBackgroundOrder = -100;
constexpr int kKnifeOrder = -1;
constexpr int kTargetOrder = 0;
constexpr int kOnTargetOrder = 2;
constexpr int kEffectOrder = 10;

void Weigh(eng::Rigidbody2D& body, BodyWeight weight, eng::RigidbodyType2D type) {
    // The mass after the type: a change of type resets it.
    body.SetBodyType(type);
    body.SetMass(weight.mass);
    body.SetGravityScale(weight.gravityScale);
}

// Takes the sprite by value, so the fresh result of Art is moved into the renderer instead of
// copied again.
eng::SpriteRenderer& Look(eng::GameObject& object, eng::Sprite sprite, int order) {
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

// A level that belongs to no range gets index 0, the look of the first range. BuildBackground and
// BuildTarget use the result directly as an index, so the backgrounds and the skins each need an
// entry for every range.
std::size_t RangeOf(int level) {
    return static_cast<std::size_t>(playfield::LevelRangeIndex(level).value_or(0));
}

// The glow of the 19th level of every range: the disc pulses in the glow colour.
eng::AnimationClip GlowClip(eng::Color glow) {
    eng::AnimationClip clip;
    clip.name = "glow";
    clip.length = 1.2f;
    clip.loop = true;
    clip.curve = eng::KeyCurve::Smooth;
    // The first and last keys are both white, so the loop closes without a jump: white at 0, full
    // glow at 0.6, white again at 1.2. The last key sits at the clip's length; a change to one
    // needs the other changed too.
    clip.color = {{0.0f, eng::Color::White()}, {0.6f, glow}, {1.2f, eng::Color::White()}};
    return clip;
}

}  // namespace

// Without an atlas, or when it lacks the picture, the result is a sprite that carries only the
// name. The object is then still built in full, and the name stays available; the boss faces, for
// one, are looked up by the name their sprite already holds.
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

// The background's order, -100, is the lowest here, so it stays behind the knives at -1 and the
// disc at 0.
void PlayfieldBuilder::BuildBackground(int level) {
    eng::GameObject& background = scene_.CreateObject("Background");
    Look(background, Art(content_.look.backgrounds[RangeOf(level)]), kBackgroundOrder);
}

// Dressed in the skin of the level the scene is built for; the pieces sit where that skin's
// art cuts them (the skins differ by a few hundredths of a unit, too little to see when the
// level being prepared shows another).
TargetController& PlayfieldBuilder::BuildTarget(int level) {
    const TargetSkin& skin = content_.skins[RangeOf(level)];
    eng::GameObject& t = scene_.CreateObject("Target");
    t.transform().SetPosition(kTargetCentre);
    Look(t, Art(skin.sprite), kTargetOrder);
    t.AddComponent<eng::CircleCollider2D>().SetRadius(skin.radius);
    auto& animator = t.AddComponent<eng::Animator>();
    animator.AddState("glow", GlowClip(content_.look.glowColour));
    animator.SetEnabled(false);  // the skins switch it on for the 19th level of a range
    // Added before the loop, which enters each piece's body in this component's list.
    auto& target = t.AddComponent<TargetController>();
    const TimingsConfig& bodies = content_.timings;
    for (std::size_t i = 0; i < skin.pieces.size(); ++i) {
        // The pieces must stay the first four children of the target, in the order of the skin's
        // pieces: BuildSkins fetches them with GetChild(0) to GetChild(3). A child created before
        // them would shift every piece's renderer by one.
        eng::GameObject& piece = scene_.CreateObject("Piece" + std::to_string(i + 1), &t);
        piece.transform().SetLocalPosition(skin.pieces[i].offset);
        Look(piece, Art(skin.pieces[i].sprite), kTargetOrder);
        // A trigger: it gives the piece its spin's inertia and stops nothing in flight.
        auto& box = piece.AddComponent<eng::BoxCollider2D>();
        box.SetSize(bodies.targetPieceSize);
        box.SetTrigger(true);
        auto& body = piece.AddComponent<eng::Rigidbody2D>();
        Weigh(body, bodies.targetPiece, eng::RigidbodyType2D::Kinematic);
        // Filled in the same order as the children, so entry 0 is Piece1.
        target.brokenPieces.emplace_back(body);
        // Hidden from the start, as the whole disc is what shows; switched off last, when the
        // piece has all its components.
        piece.SetActive(false);
    }
    return target;
}

void PlayfieldBuilder::BuildSkins(TargetController& target) {
    auto& skins = scene_.CreateObject("TargetSkins").AddComponent<MyScript>();
    eng::GameObject& t = target.gameObject();
    skins.targetRenderer = t.GetComponent<eng::SpriteRenderer>();
    // Pointers to the four separately named references, so that the loop below can fill them by
    // number.
    eng::Ref<eng::SpriteRenderer>* pieces[] = {&skins.pice1Renderer, &skins.pice2Renderer,
                                               &skins.pice3Renderer, &skins.pice4Renderer};
    for (std::size_t i = 0; i < 4; ++i) {
        *pieces[i] = t.transform().GetChild(i).gameObject().GetComponent<eng::SpriteRenderer>();
    }
    skins.spritePices.reserve(content_.skins.size());
    for (const TargetSkin& skin : content_.skins) {
        SpritePices look;
        look.fullSprite = Art(skin.sprite);
        look.pice1 = Art(skin.pieces[0].sprite);
        look.pice2 = Art(skin.pieces[1].sprite);
        look.pice3 = Art(skin.pieces[2].sprite);
        look.pice4 = Art(skin.pieces[3].sprite);
        look.radius = skin.radius;
        look.offset = skin.offset;
        skins.spritePices.push_back(std::move(look));
    }
    // One picture per knife, in the order of content_.knives, so a knife has the same index in
    // both lists.
    skins.staticSyringe.reserve(content_.knives.size());
    for (const KnifeSkin& knife : content_.knives) {
        skins.staticSyringe.push_back(Art(knife.staticSprite));
    }
    skins.hitParticalColor = content_.look.hitColours;
}

// Sets the game manager's timings and colours and gives it one template for each kind of object it
// needs. The level matters only to the obstacle, whose look depends on the range. The lists of hit
// colours, knives and coin sprites must not be empty, because their first entries are taken as the
// templates' look.
void PlayfieldBuilder::BuildTemplates(GameManager& game, int level) {
    const TimingsConfig& timings = content_.timings;
    game.knifeDelayTime = timings.knifeDelayTime;
    game.knifeUpSpeed = timings.knifeUpSpeed;
    game.reviveWaitTime = timings.reviveWaitTime;
    game.knifeEnableColor = timings.knifeEnableColor;
    game.knifeDisableColor = timings.knifeDisableColor;
    game.dynamicKnifeTemplate = &ThrownKnife();
    game.staticKnifeTemplate = &StaticKnife();
    game.obstacleTemplate = &Obstacle(level);
    game.coinTemplate = &Coin();
    const LookConfig& look = content_.look;
    // The last argument of Effect is playOnAwake. The hit, coin and boss effects pass false and
    // have to be played by whoever uses them; the explosions below and the coin's sparkle pass
    // true and start by themselves.
    eng::GameObject& hit =
        Effect("HitEffect", "particle_shard", look.hitColours.front(), 14, 0.5f, false);
    hit.GetComponent<eng::ParticleSystem>()->spreadAngle = 140.0f;  // a spray, turned downwards
    game.hitTargetParticleTemplate = &hit;
    game.coinExplodeParticleTemplate =
        &Effect("CoinBurst", "particle_star", look.coinColour, 16, 0.7f, false);
    game.bossExplodeParticleTemplate =
        &Effect("BossExplosion", "particle_star", look.bossExplosionColour, 60, 1.2f, false);
    // Emptied first, so that building again replaces the explosions instead of adding a second
    // set. There is one per colour, in the order of explosionColours.
    game.virusExplosion.clear();
    for (std::size_t k = 0; k < look.explosionColours.size(); ++k) {
        game.virusExplosion.emplace_back(&Effect("Explosion" + std::to_string(k), "particle_shard",
                                                 look.explosionColours[k], 40, 1.0f, true));
    }
}

void PlayfieldBuilder::BuildFailFeedback(TargetController& target) {
    scene_.CreateObject("FailFeedback").AddComponent<FailFeedback>().target = &target;
}

// Tagged as a knife: later throws and the coins know it by the tag.
eng::GameObject& PlayfieldBuilder::ThrownKnife() {
    eng::GameObject& knife = scene_.CreateTemplate("Knife");
    knife.SetTag(DynamicKnifeController::kKnifeTag);
    Look(knife, Art(content_.knives.front().sprite), kKnifeOrder);
    // Centred on the knife's own origin and not a trigger, unlike the coin's box. The fixed knife
    // below has its box moved outwards instead.
    knife.AddComponent<eng::BoxCollider2D>().SetSize(content_.timings.knifeSize);
    Weigh(knife.AddComponent<eng::Rigidbody2D>(), content_.timings.knife,
          eng::RigidbodyType2D::Kinematic);
    knife.AddComponent<DynamicKnifeController>();
    return knife;
}

// Its look is its first child, which the level builder dresses in the shop's skin. It sits as
// far out as a thrown knife sticks.
eng::GameObject& PlayfieldBuilder::StaticKnife() {
    const TimingsConfig& bodies = content_.timings;
    eng::GameObject& knife = scene_.CreateTemplate("StaticKnife");
    knife.SetTag(DynamicKnifeController::kKnifeTag);
    // Has to remain the first child, since that is where the skin is applied. Its offset lies
    // along the root's y axis, so turning the root swings the blade around the root's origin: a
    // blade at (0, 2) comes to (-2, 0) after a quarter turn anticlockwise.
    eng::GameObject& blade = scene_.CreateObject("Blade", &knife);
    blade.transform().SetLocalPosition(eng::Vec2{0.0f, bodies.staticKnifeOut});
    Look(blade, Art(content_.knives.front().staticSprite), kKnifeOrder);
    auto& box = knife.AddComponent<eng::BoxCollider2D>();
    box.SetSize(bodies.knifeSize);
    // The same distance as the blade's, or the collider would part from the picture.
    box.SetOffset({0.0f, bodies.staticKnifeOut});
    Weigh(knife.AddComponent<eng::Rigidbody2D>(), bodies.knife, eng::RigidbodyType2D::Static);
    knife.AddComponent<StaticKnifeController>();
    return knife;
}

// A throw that meets it fails, so it is tagged as knives are; its edge faces the throws. It
// rests on the rim.
eng::GameObject& PlayfieldBuilder::Obstacle(int level) {
    const TimingsConfig& bodies = content_.timings;
    const std::vector<std::string>& looks = content_.look.obstacleSprites;
    eng::GameObject& obstacle = scene_.CreateTemplate("Obstacle");
    obstacle.SetTag(DynamicKnifeController::kKnifeTag);
    eng::GameObject& look = scene_.CreateObject("Look", &obstacle);
    look.transform().SetLocalPosition(eng::Vec2{0.0f, bodies.obstacleOut});
    // The remainder lets a few looks serve all ranges: with three looks, range index 4 takes look
    // 1. The list needs at least one entry, or this divides by zero. Order 2 draws the obstacle
    // over the disc, where knives at -1 go behind it.
    Look(look, Art(looks[RangeOf(level) % looks.size()]), kOnTargetOrder);
    // The edge is a flat line centred on the y axis: a width of 0.6 runs from x -0.3 to 0.3, at
    // the same height as the picture.
    const float half = bodies.obstacleWidth * 0.5f;
    obstacle.AddComponent<eng::EdgeCollider2D>().SetPoints(
        {{-half, bodies.obstacleOut}, {half, bodies.obstacleOut}});
    Weigh(obstacle.AddComponent<eng::Rigidbody2D>(), bodies.obstacle, eng::RigidbodyType2D::Static);
    obstacle.AddComponent<ObstacleController>();
    return obstacle;
}

// Builds the whole coin with its two halves as hidden children. The halves have bodies of their
// own, listed in the controller's coinPieces in the order of coinLook.halves.
eng::GameObject& PlayfieldBuilder::Coin() {
    const TimingsConfig& bodies = content_.timings;
    const CoinLook& coinLook = content_.look.coin;
    eng::GameObject& coin = scene_.CreateTemplate("Coin");
    Look(coin, Art(coinLook.sprites.front()), kOnTargetOrder);
    auto& box = coin.AddComponent<eng::BoxCollider2D>();
    box.SetSize(bodies.coinSize);
    box.SetTrigger(true);  // a passing knife is not pushed
    Weigh(coin.AddComponent<eng::Rigidbody2D>(), bodies.coin, eng::RigidbodyType2D::Kinematic);
    auto& look = coin.AddComponent<CoinImagies>();
    for (const std::string& sprite : coinLook.sprites) {
        look.sprites.push_back(Art(sprite));
    }
    look.deadSperite = Art(coinLook.deadSprite);
    // A template of its own and not a child of the coin, so it does not depend on the coin's being
    // active.
    look.deadParticals =
        &Effect("CoinSparkle", "particle_star", content_.look.coinColour, 10, 0.5f, true);
    auto& control = coin.AddComponent<CoinController>();
    // One name per half; the loop indexes this array by coinLook.halves, which therefore may not
    // hold more than two.
    constexpr std::array<const char*, 2> kHalfNames{"HalfLeft", "HalfRight"};
    for (std::size_t i = 0; i < coinLook.halves.size(); ++i) {
        eng::GameObject& half = scene_.CreateObject(kHalfNames[i], &coin);
        half.transform().SetLocalPosition(coinLook.halves[i].offset);
        Look(half, Art(coinLook.halves[i].sprite), kOnTargetOrder);
        auto& halfBox = half.AddComponent<eng::BoxCollider2D>();
        // Half the width at full height: a coin of 0.4 by 0.4 gives halves of 0.2 by 0.4.
        halfBox.SetSize({bodies.coinSize.x * 0.5f, bodies.coinSize.y});
        halfBox.SetTrigger(true);
        auto& body = half.AddComponent<eng::Rigidbody2D>();
        Weigh(body, bodies.coinPiece, eng::RigidbodyType2D::Kinematic);
        control.coinPieces.emplace_back(body);
        half.SetActive(false);
    }
    return coin;
}

// Holds what all effects share, so a caller passes only what differs and may change a field
// afterwards, as BuildTemplates does with the spread of the hit effect.
eng::GameObject& PlayfieldBuilder::Effect(std::string name, std::string_view sprite,
                                          eng::Color colour, int burst, float lifetime,
                                          bool playOnAwake) {
    eng::GameObject& effect = scene_.CreateTemplate(std::move(name));
    auto& particles = effect.AddComponent<eng::ParticleSystem>();
    particles.sprite = Art(sprite);
    particles.startColor = colour;
    particles.burstCount = burst;
    // Room for exactly one burst; both numbers come from the same argument, so a larger burst
    // brings its own room.
    particles.maxParticles = burst;
    particles.startLifetime = {0.5f, 1.0f};
    // Scales the shared range above: 0.5 for the hit effect gives 0.25 to 0.5, and 1.2 for the
    // boss explosion gives 0.6 to 1.2.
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
