#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "src/progress/CharacterInfo.h"

namespace eng {
class Input;
}

// The knife shop's controller, in the scene "Character": one cell per skin under the grid, the
// chosen skin large in the preview with its price, the unlock, select and back buttons and the
// wallet's coin count. Escape (the phone's back key) acts as the back button.
class CharacterHandler : public eng::Cloneable<CharacterHandler> {
public:
    static constexpr const char* kGameplayScene = "Gameplay";

    eng::Color lockedColor = eng::Color::Black();
    eng::Color unlockedColor = eng::Color::White();
    eng::Color selectedKnifeColor = eng::Color::White();
    eng::Ref<eng::SpriteRenderer> selectedKnife;
    eng::Ref<eng::ParticleSystem> unlockedParticle;
    eng::Ref<eng::GridLayoutGroup> contentGrid;
    eng::Ref<eng::Text> totalCoinTxt;
    eng::Ref<eng::Text> characterPriceTxt;
    eng::Ref<eng::GameObject> characterPriceUI;
    eng::Ref<eng::GameObject> selectBtn;
    eng::Ref<eng::GameObject> unlockBtn;
    // The chosen cell: the shop's current selection.
    eng::Ref<CharacterInfo> selectedCharInfo;

    void Start() override;
    void Update() override;
    void RemapRefs(const eng::CloneMap& map) override;

    // Makes `charInfor` the selection and shows `sp` in the preview with its price and the
    // buttons that fit it.
    void SetSelectedKnife(const eng::Sprite& sp, CharacterInfo& charInfor);
    // Gives every cell its own face colour back.
    void SetNormalColor();

    void UnlockBtn();
    void SelectBtn();
    void BackBtn();

private:
    void CreateCells();
    void ShowCoins();
    int Coins() const;
    eng::Routine PlayUnlockedParticle();

    eng::Input* input_ = nullptr;
};
