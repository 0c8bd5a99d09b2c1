/*
 * Runs the knife shop from filling the grid to buying and selecting a skin. Start copies the cell
 * templates held by CharacterManager; a tapped cell then reports back through SetSelectedKnife,
 * which records it as the selection and sets the preview, price and buttons. Unlocking and
 * selecting both act on that recorded cell: the first spends coins through it, the second stores
 * its index in the manager and loads the gameplay scene. The coin text is rewritten at Start and
 * after an unlock, not on wallet events.
 */
#include "src/progress/CharacterHandler.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "src/audio/SoundManager.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"

namespace {

// Takes a pointer to a SoundManager member, so callers can name a sound without holding the
// instance. Without a manager the shop stays silent.
void PlayShopSound(Tessaro::SoundManager::Sound Tessaro::SoundManager::*which) {
    if (Tessaro::SoundManager* sound = Tessaro::SoundManager::Instance()) {
        sound->PlaySound(sound->*which, true, 1.0f);
    }
}

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// The knife picture of a cell, on its first child.
eng::Sprite CellKnife(const CharacterInfo& cell) {
    const eng::Transform& t = cell.transform();
    // GetChild(0) needs a child to return; a cell without one yields an empty sprite.
    if (t.childCount() == 0) {
        return {};
    }
    const auto* image = t.GetChild(0).gameObject().GetComponent<eng::Image>();
    return image != nullptr ? image->sprite : eng::Sprite{};
}

}  // namespace

void CharacterHandler::Start() {
    input_ = engine().Services().Get<eng::Input>();
    CreateCells();
    ShowCoins();
    if (unlockedParticle) {
        unlockedParticle->gameObject().SetActive(false);
    }
}

// One copy of each skin's cell under the grid, in shop order; the cell of the selected skin
// becomes the selection. The preview, the price and the buttons keep their authored state
// until a cell is chosen.
void CharacterHandler::CreateCells() {
    const CharacterManager* shop = CharacterManager::Instance();
    if (shop == nullptr || !contentGrid) {
        return;
    }
    const int selected = shop->SelectedIndex();
    for (std::size_t i = 0; i < shop->characters.size(); ++i) {
        const eng::GameObject* cellTemplate = shop->characters[i].get();
        if (cellTemplate == nullptr) {
            continue;
        }
        eng::GameObject& copy = scene().Instantiate(*cellTemplate, eng::Vec3{}, 0.0f);
        copy.transform().SetParent(&contentGrid->gameObject(), false);
        auto* cell = copy.GetComponent<CharacterInfo>();
        if (cell == nullptr) {
            continue;
        }
        // The index counts the shop's list, not the cells created. With an empty entry at 1 the
        // cells carry 0 and 2, so the index SelectBtn stores still matches the list.
        cell->characterSequenceNumber = static_cast<int>(i);
        if (static_cast<int>(i) == selected) {
            selectedCharInfo = cell;
            if (selectedKnife) {
                selectedKnife->sprite = CellKnife(*cell);
            }
        }
    }
}

void CharacterHandler::Update() {
    if (input_ != nullptr && input_->GetKeyDown(eng::Input::kBackKey)) {
        BackBtn();
    }
}

void CharacterHandler::RemapRefs(const eng::CloneMap& map) {
    map.Remap(selectedKnife);
    map.Remap(unlockedParticle);
    map.Remap(contentGrid);
    map.Remap(totalCoinTxt);
    map.Remap(characterPriceTxt);
    map.Remap(characterPriceUI);
    map.Remap(selectBtn);
    map.Remap(unlockBtn);
    map.Remap(selectedCharInfo);
}

void CharacterHandler::SetSelectedKnife(const eng::Sprite& sp, CharacterInfo& charInfor) {
    selectedCharInfo = &charInfor;
    const bool unlocked = charInfor.IsUnlocked();
    if (selectedKnife) {
        selectedKnife->sprite = sp;
        selectedKnife->color = unlocked ? unlockedColor : lockedColor;
    }
    Show(characterPriceUI, true);
    if (characterPriceTxt) {
        characterPriceTxt->SetText(std::to_string(charInfor.characterPrice));
    }
    // At most one of the two buttons shows: Select for an unlocked skin, Unlock for a locked one
    // the wallet can pay for, neither when it is too dear. With 100 coins a price of 100 offers
    // Unlock and 101 does not.
    Show(unlockBtn, !unlocked && charInfor.characterPrice <= Coins());
    Show(selectBtn, unlocked);
}

void CharacterHandler::SetNormalColor() {
    // The cell highlighted before is not remembered, so all cells in the scene are reset.
    for (CharacterInfo* cell : scene().FindObjectsOfType<CharacterInfo>()) {
        cell->SetNormalColor();
    }
}

void CharacterHandler::UnlockBtn() {
    CharacterInfo* selection = selectedCharInfo.get();
    // Unlock both checks and pays, so a failed purchase stops here with nothing shown. It also
    // returns true for a skin already unlocked, and then the effects play without a charge.
    if (selection == nullptr || !selection->Unlock()) {
        return;
    }
    PlayShopSound(&Tessaro::SoundManager::unlock);
    StartRoutine(PlayUnlockedParticle());
    // Shows the same skin again now that it is unlocked, so that the tint changes and Select
    // replaces Unlock.
    SetSelectedKnife(selectedKnife ? selectedKnife->sprite : CellKnife(*selection), *selection);
    selection->UpdateKnifeImg();
    ShowCoins();
}

// A locked selection stores nothing: a tap on a locked cell and on Select in the same frame
// would otherwise give the player a skin never paid for.
void CharacterHandler::SelectBtn() {
    CharacterInfo* selection = selectedCharInfo.get();
    CharacterManager* shop = CharacterManager::Instance();
    if (selection == nullptr || shop == nullptr || !selection->IsUnlocked()) {
        return;
    }
    PlayShopSound(&Tessaro::SoundManager::button);
    // Stored and flushed before BackBtn asks for the gameplay scene, so the choice is already in
    // the store when that scene loads.
    shop->SetSelectedIndex(selection->characterSequenceNumber);
    BackBtn();
}

void CharacterHandler::BackBtn() {
    PlayShopSound(&Tessaro::SoundManager::button);
    engine().LoadScene(kGameplayScene);
}

eng::Routine CharacterHandler::PlayUnlockedParticle() {
    if (!unlockedParticle) {
        co_return;
    }
    eng::GameObject& effect = unlockedParticle->gameObject();
    // Start left the object inactive, so it is activated before Play.
    effect.SetActive(true);
    unlockedParticle->Play();
    co_await eng::WaitForSeconds(unlockedParticle->startLifetimeMultiplier);
    // Tested again because the particle system may have gone away during the wait.
    if (unlockedParticle) {
        unlockedParticle->gameObject().SetActive(false);
    }
}

void CharacterHandler::ShowCoins() {
    if (totalCoinTxt) {
        totalCoinTxt->SetText(std::to_string(Coins()));
    }
}

int CharacterHandler::Coins() const {
    const Tessaro::CoinManager* wallet = Tessaro::CoinManager::Instance();
    return wallet != nullptr ? wallet->Coins() : 0;
}
