/*
 * Dresses the target for a level, with both entry points meeting in UpdateSpritesFor: Awake passes
 * the saved highest level, UpdateSprites the one in play. The level gives a range, and the range
 * either picks a skin or, when there is none, brings back the look recorded in authored_. That
 * record is written in Awake alone, before a skin is applied, and is read whenever a level falls
 * outside the ranges. The animator is then switched to suit the level.
 */
#include "src/playfield/MyScript.h"

#include <iterator>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Animator.h"
#include "src/playfield/PlayfieldLevel.h"
#include "src/progress/StateManager.h"

eng::StaticInstance<MyScript> MyScript::instance_;

namespace {

// The 19th level of a range (19, 39, ... 199) is the one on which the target animates.
bool IsAnimatedLevel(int level) {
    // Level 39 leaves 19 when divided by 20 and animates; level 40 leaves 0 and does not.
    return level >= 1 && level <= playfield::kLastRangedLevel &&
           level % playfield::kLevelsPerRange == playfield::kLevelsPerRange - 1;
}

void Show(const eng::Ref<eng::SpriteRenderer>& renderer, const eng::Sprite& sprite) {
    if (renderer) {
        renderer->sprite = sprite;
    }
}

}  // namespace

void MyScript::Awake() {
    instance_ = this;
    const auto* prefs = engine().Services().Get<eng::Preferences>();
    // Must come before the first skin, or that skin would be recorded as the authored look. With
    // no preferences, or no saved level, level 1 is used.
    KeepAuthoredLook();
    UpdateSpritesFor(prefs != nullptr ? prefs->GetInt(Tessaro::StateManager::HIGHESTSTATE, 1) : 1);
}

void MyScript::OnDestroy() {
    // Cleared only while it still points here, so destroying an older instance does not drop a
    // newer one.
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void MyScript::RemapRefs(const eng::CloneMap& map) {
    map.Remap(targetRenderer);
    map.Remap(pice1Renderer);
    map.Remap(pice2Renderer);
    map.Remap(pice3Renderer);
    map.Remap(pice4Renderer);
}

void MyScript::UpdateSprites() {
    const Tessaro::StateManager* progress = Tessaro::StateManager::Instance();
    // Without a state manager the level is 0, which lies in no range and so shows the authored
    // look.
    UpdateSpritesFor(progress != nullptr ? progress->CurrentState() : 0);
}

void MyScript::UpdateSpritesFor(int level) {
    if (const std::optional<int> range = playfield::LevelRangeIndex(level)) {
        ApplyRangeSkin(*range);
    } else {
        ShowAuthoredLook();
    }
    if (IsAnimatedLevel(level)) {
        SetTargetAnimator(true);
        return;
    }
    SetTargetAnimator(false);
    // An animated level returns before this and leaves the colour alone; on the others a tint left
    // on the sprite is reset to white.
    if (targetRenderer) {
        targetRenderer->color = eng::Color::White();
    }
}

void MyScript::KeepAuthoredLook() {
    // Same order as in ShowAuthoredLook: the index is all that ties a stored sprite to its
    // renderer.
    const eng::Ref<eng::SpriteRenderer>* renderers[] = {
        &targetRenderer, &pice1Renderer, &pice2Renderer, &pice3Renderer, &pice4Renderer};
    for (std::size_t i = 0; i < std::size(renderers); ++i) {
        if (*renderers[i]) {
            authored_.sprites[i] = (*renderers[i])->sprite;
        }
    }
    if (const auto* circle =
            targetRenderer ? targetRenderer->GetComponent<eng::CircleCollider2D>() : nullptr) {
        authored_.radius = circle->radius();
        authored_.offset = circle->offset();
    }
}

void MyScript::ShowAuthoredLook() {
    const eng::Ref<eng::SpriteRenderer>* renderers[] = {
        &targetRenderer, &pice1Renderer, &pice2Renderer, &pice3Renderer, &pice4Renderer};
    for (std::size_t i = 0; i < std::size(renderers); ++i) {
        Show(*renderers[i], authored_.sprites[i]);
    }
    if (auto* circle =
            targetRenderer ? targetRenderer->GetComponent<eng::CircleCollider2D>() : nullptr) {
        circle->SetRadius(authored_.radius);
        circle->SetOffset(authored_.offset);
    }
}

void MyScript::ApplyRangeSkin(int range) {
    // Level 45 is in range 2 and needs three entries in spritePices; with fewer, the look already
    // showing stays.
    if (range >= static_cast<int>(spritePices.size())) {
        return;
    }
    const SpritePices& skin = spritePices[static_cast<std::size_t>(range)];
    Show(targetRenderer, skin.fullSprite);
    Show(pice1Renderer, skin.pice1);
    Show(pice2Renderer, skin.pice2);
    Show(pice3Renderer, skin.pice3);
    Show(pice4Renderer, skin.pice4);
    if (!targetRenderer) {
        return;
    }
    if (auto* circle = targetRenderer->GetComponent<eng::CircleCollider2D>()) {
        circle->SetRadius(skin.radius);
        // Only the first range sets the offset; on later ranges the collider keeps the one it has.
        if (range == 0) {
            circle->SetOffset(skin.offset);
        }
    }
}

void MyScript::SetTargetAnimator(bool on) {
    if (!targetRenderer) {
        return;
    }
    if (auto* animator = targetRenderer->GetComponent<eng::Animator>()) {
        animator->SetEnabled(on);
    }
}
