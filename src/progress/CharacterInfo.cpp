/*
 * Keeps one shop cell's lock state, purchase and colours. The unlock flag lives in the preferences
 * under the upper-cased skin name and is read afresh at each check, so a purchase shows as soon as
 * it is stored. Start and HandleOnClick both call Link before they use the handler and images, and
 * only the first call does the work. A tap hands the cell to CharacterHandler, which later calls
 * back to unlock it and refresh its picture.
 */
#include "src/progress/CharacterInfo.h"

#include <algorithm>
#include <cctype>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "src/progress/CharacterHandler.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/GamePrefs.h"

namespace {

constexpr int kUnlockedFlag = 1;

std::string Upper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void CharacterInfo::Awake() {
    characterName = Upper(std::move(characterName));
}

void CharacterInfo::Start() {
    Link();
    UpdateKnifeImg();
    const CharacterManager* shop = CharacterManager::Instance();
    // The handler must have set characterSequenceNumber by now; at its default of 0 a cell would
    // pass for the first skin.
    if (shop != nullptr && characterSequenceNumber == shop->SelectedIndex() && charHandler &&
        buttonImg) {
        buttonImg->color = charHandler->selectedKnifeColor;
    }
}

void CharacterInfo::Link() {
    if (linked_) {
        return;
    }
    linked_ = true;
    charHandler = scene().FindObjectOfType<CharacterHandler>();
    if (transform().childCount() > 0) {
        knifeImg = transform().GetChild(0).gameObject().GetComponent<eng::Image>();
    }
    buttonImg = GetComponent<eng::Image>();
    if (buttonImg) {
        // Saved before this class tints the face. The linked_ guard keeps a later call from taking
        // the highlight for the original.
        originalColor = buttonImg->color;
    }
}

void CharacterInfo::RemapRefs(const eng::CloneMap& map) {
    map.Remap(charHandler);
    map.Remap(knifeImg);
    map.Remap(buttonImg);
}

// The name as stored, whether or not this cell has woken yet.
std::string CharacterInfo::UnlockKey() const {
    return Upper(characterName);
}

bool CharacterInfo::IsUnlocked() const {
    return isFree || Tessaro::GamePrefs(*this).GetInt(UnlockKey(), 0) == kUnlockedFlag;
}

bool CharacterInfo::Unlock() {
    if (IsUnlocked()) {
        return true;
    }
    Tessaro::CoinManager* wallet = Tessaro::CoinManager::Instance();
    // RemoveCoins stops at 0 instead of refusing, so without this check 50 coins would buy a skin
    // priced 300.
    if (wallet == nullptr || wallet->Coins() < characterPrice) {
        return false;
    }
    eng::Preferences& prefs = Tessaro::GamePrefs(*this);
    {
        // The flag and the balance reach the disk together: a kill leaves both or neither.
        eng::Preferences::Batch together(prefs);
        prefs.SetInt(UnlockKey(), kUnlockedFlag);
        wallet->RemoveCoins(characterPrice);
    }
    prefs.Flush();
    return true;
}

void CharacterInfo::UpdateKnifeImg() {
    if (knifeImg) {
        knifeImg->color = IsUnlocked() ? eng::Color::White() : eng::Color::Black();
    }
}

void CharacterInfo::SetNormalColor() {
    if (buttonImg) {
        buttonImg->color = originalColor;
    }
}

void CharacterInfo::HandleOnClick() {
    Link();
    if (!charHandler) {
        return;
    }
    charHandler->SetSelectedKnife(knifeImg ? knifeImg->sprite : eng::Sprite{}, *this);
    // Has to run before the tint below, or it would take this cell's highlight away again.
    charHandler->SetNormalColor();
    if (buttonImg) {
        buttonImg->color = charHandler->selectedKnifeColor;
    }
}
