/*
 * Supplies, places, colours and plays particle effects, with the active state of an effect's
 * object as the only record of whether it is in use. A pooled effect goes through Take, Show and
 * PlayOnce in that order: Show claims it by activating it, and the end of PlayOnce gives it back.
 */
#include "src/game/EffectPools.h"

#include <cstddef>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "src/playfield/MyScript.h"
#include "src/playfield/PlayfieldLevel.h"

eng::ParticleSystem* EffectPools::Take(eng::Scene& scene, Pool& pool,
                                       const eng::Ref<eng::GameObject>& effectTemplate) {
    for (const eng::Ref<eng::ParticleSystem>& effect : pool) {
        // A destroyed effect leaves an empty reference in the pool, which is passed over here.
        if (effect && !effect->gameObject().activeInHierarchy()) {
            return effect.get();
        }
    }
    if (!effectTemplate) {
        return nullptr;
    }
    eng::GameObject& copy = scene.Instantiate(*effectTemplate, eng::Vec3{}, 0.0f);
    auto* effect = copy.GetComponent<eng::ParticleSystem>();
    if (effect != nullptr) {
        pool.emplace_back(effect);
    }
    // Until Show activates it the copy still counts as free, so a second Take before then can
    // return the same effect.
    copy.SetActive(false);
    return effect;
}

void EffectPools::Show(eng::ParticleSystem& effect, eng::Vec2 pos) {
    effect.transform().SetPosition(eng::Vec3(pos, 0.0f));
    effect.transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
    effect.gameObject().SetActive(true);
}

eng::ParticleSystem* EffectPools::MakeFresh(eng::Scene& scene,
                                            const eng::GameObject& effectTemplate, eng::Vec2 pos) {
    eng::GameObject& copy = scene.Instantiate(effectTemplate, eng::Vec3(pos, 0.0f), 0.0f);
    auto* effect = copy.GetComponent<eng::ParticleSystem>();
    if (effect != nullptr) {
        effect->transform().SetPosition(eng::Vec3(pos, 0.0f));
    }
    return effect;
}

void EffectPools::ApplyHitColour(const eng::Component& levelOwner, eng::ParticleSystem& effect) {
    const MyScript* skins = MyScript::Instance();
    const std::optional<int> range = playfield::LevelRangeIndex(playfield::LookLevel(levelOwner));
    // The size check covers a short colour list: with 5 colours, index 4 is the last one applied.
    if (skins == nullptr || !range || *range >= static_cast<int>(skins->hitParticalColor.size())) {
        return;
    }
    effect.startColor = skins->hitParticalColor[static_cast<std::size_t>(*range)];
}

eng::Routine EffectPools::PlayOnce(eng::Ref<eng::ParticleSystem> effect) {
    effect->Play();
    co_await eng::WaitForSeconds(effect->startLifetimeMultiplier);
    // The effect may be destroyed during the wait, so the reference is tested again before its
    // object is touched.
    if (effect) {
        effect->gameObject().SetActive(false);
    }
}
