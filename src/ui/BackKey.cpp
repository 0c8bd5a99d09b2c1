/*
 * Update withdraws a lapsed offer to quit first and polls the key second. Pressed then carries out
 * at most one action, testing in order the advert, the revive offer, the menu and the settings
 * column. AskToQuit is the last resort, and its state lives in quitAsked_ and quitAskedAt_, with
 * HideHint clearing the flag and the hint together.
 */
#include "src/ui/BackKey.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/ads/AdScreen.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiShow.h"

namespace {

bool Shown(const eng::Ref<eng::GameObject>& object) {
    return object && object->activeInHierarchy();
}

bool SettingsOpen(const UIManager& ui) {
    return ui.settingAnim && ui.settingAnim->currentState() == ui.settingBtns_Show.name;
}

}  // namespace

void BackKey::Start() {
    input_ = engine().Services().Get<eng::Input>();
    HideHint();
}

void BackKey::RemapRefs(const eng::CloneMap& map) {
    map.Remap(quitHint);
}

void BackKey::Update() {
    const UIManager* ui = UIManager::Instance();
    const bool menuShown = ui != nullptr && Shown(ui->gameOverUI);
    // The offer to quit lasts its window, and only while the menu is there to see it.
    if (quitAsked_ && (!menuShown || engine().time().timeAsDouble() - quitAskedAt_ > kQuitWindow)) {
        HideHint();
    }
    // Polled after the expiry check, so a late press opens a new offer instead of quitting: with a
    // first press at 10.0 s, one at 11.5 s quits, while one at 12.5 s finds quitAsked_ cleared and
    // shows the hint again.
    if (input_ != nullptr && input_->GetKeyDown(eng::Input::kBackKey)) {
        Pressed();
    }
}

void BackKey::Pressed() {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || AdvertShowing()) {
        return;
    }
    if (Shown(ui->reviveUI)) {
        ui->PlayButtonSound();
        ui->SkipBtn();
        return;
    }
    if (!Shown(ui->gameOverUI)) {
        return;  // in play the back key does nothing
    }
    if (SettingsOpen(*ui)) {
        ui->PlayButtonSound();
        ui->BackBtn();
        return;
    }
    AskToQuit();
}

void BackKey::AskToQuit() {
    if (quitAsked_) {
        engine().RequestQuit();
        return;
    }
    quitAsked_ = true;
    quitAskedAt_ = engine().time().timeAsDouble();
    UiShow::Show(quitHint);
}

bool BackKey::AdvertShowing() {
    const AdScreen* screens = AdScreen::Of(engine());
    return screens != nullptr && screens->showing().has_value();
}

void BackKey::HideHint() {
    quitAsked_ = false;
    UiShow::Hide(quitHint);
}
