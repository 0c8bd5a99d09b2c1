/*
 * Static functions write the managers' state onto the UI manager's widgets and keep nothing
 * themselves; what must last between frames is in ui.hudReadings. Refresh asks StoreAsRead once
 * whether the preference store has changed and hands the answer to the switches and the daily
 * reward, which then reuse or renew their cached readings. ShowHeader, ShowBossName and
 * RecolourKnifeIcons stand apart from that cache and do their work whenever they are called.
 */
#include "src/ui/Hud.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "src/progress/GamePrefs.h"
#include "src/progress/StateManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiShow.h"

namespace {

using Tessaro::CoinManager;
using Tessaro::DailyRewardManager;
using Tessaro::SoundManager;
using Tessaro::StateManager;

// Hours within the day, minutes and seconds, each without leading zeros: "5:0:9".
std::string CountdownText(DailyRewardManager::Ticks remaining) {
    // The cast drops fractions of a second, and whole days drop out of the hours: 90061 s is 25 h
    // 1 min 1 s and reads "1:1:1".
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    const auto hours = (total / 3600) % 24;
    const auto minutes = (total / 60) % 60;
    const auto seconds = total % 60;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}

std::string UpperCase(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold. The conversion goes byte by byte.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void ShowBossHeader(UIManager& ui) {
    UiShow::Hide(ui.stateUI);
    UiShow::Hide(ui.coinUI);
    UiShow::Show(ui.bossFightUI);
    UiShow::Show(ui.bossFightUI1);
    if (ui.bossFightUI1) {
        if (auto* tween = ui.bossFightUI1->GetComponent<eng::Tween>()) {
            tween->Restart("show");
        }
    }
}

void RefreshSwitches(UIManager& ui, bool storeAsRead) {
    const SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        return;
    }
    HudReadings& read = ui.hudReadings;
    // The manager's address is part of the cache key: a new sound manager is read afresh even when
    // the store has not changed. The widgets below are set on every call, whether or not the
    // readings were renewed.
    if (!storeAsRead || read.sound != sound) {
        read.sound = sound;
        read.musicOff = sound->IsMusicOff();
        read.muted = sound->IsMuted();
    }
    UiShow::Set(ui.musicOffBtn, read.musicOff);
    UiShow::Set(ui.musicOnBtn, !read.musicOff);
    UiShow::Set(ui.soundOnBtn, !read.muted);
    UiShow::Set(ui.soundOffBtn, read.muted);
}

void RefreshDailyReward(UIManager& ui, bool storeAsRead) {
    const DailyRewardManager* daily = DailyRewardManager::Instance();
    if (daily == nullptr) {
        return;
    }
    HudReadings& read = ui.hudReadings;
    // This starting value stands for the cached answer "due at any time" and is used as it is when
    // the query below is skipped.
    DailyRewardManager::Wait wait{DailyRewardManager::Ticks::zero(), true};
    // A running countdown has dueAtAnyTime false, so this test passes on every refresh and the
    // remaining time keeps moving. Only a reward due at any time is taken from the cache, and then
    // only while the store and the manager are the same.
    if (!storeAsRead || read.daily != daily || !read.dueAtAnyTime) {
        wait = daily->WaitForNextReward();
        read.daily = daily;
        read.dueAtAnyTime = wait.dueAtAnyTime;
    }
    const bool due = wait.due();
    UiShow::Label(ui.dailyRewardText, due ? std::string("Grap") : CountdownText(wait.remaining));
    if (ui.dailyRewardBtn) {
        ui.dailyRewardBtn->SetInteractable(due);
    }
}

// Whether the store is as the last refresh read it; notes its change count for the next one.
bool StoreAsRead(UIManager& ui) {
    const auto* prefs = ui.engine().Services().Get<eng::Preferences>();
    HudReadings& read = ui.hudReadings;
    const std::uint64_t changes = prefs != nullptr ? prefs->ChangeCount() : 0;
    // Without a preference store this is false, so nothing is taken from the cache. Comparing the
    // pointer as well as the count keeps a different store that happens to have the same count
    // from passing as unchanged.
    const bool same = prefs != nullptr && read.prefs == prefs && read.changeCount == changes;
    // The new reading is noted even when it differs, so one change causes one uncached refresh.
    // That makes this a call for once per refresh: a second one straight after would report the
    // store as unchanged.
    read.prefs = prefs;
    read.changeCount = changes;
    return same;
}

}  // namespace

void Hud::ShowHeader(UIManager& ui) {
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->IsBossState()) {
        ShowBossHeader(ui);
        return;
    }
    UiShow::Hide(ui.bossFightUI);
    UiShow::Show(ui.coinUI);
    UiShow::Show(ui.stateUI);
    const StateManager* progress = StateManager::Instance();
    // A missing state manager counts as level 0 and so takes the same fallback to the stored best
    // level, which is 1 when nothing is stored.
    int level = progress != nullptr ? progress->CurrentState() : 0;
    if (level == 0) {
        // Before the first level of a run the header names the best level reached.
        level = Tessaro::GamePrefs(ui).GetInt(StateManager::HIGHESTSTATE, 1);
    }
    UiShow::Label(ui.stateTxt, "LEVEL: " + std::to_string(level));
}

void Hud::Refresh(UIManager& ui) {
    // The change count is read before the managers read the store: a change made after it
    // shows in the next refresh.
    const bool storeAsRead = StoreAsRead(ui);
    RefreshSwitches(ui, storeAsRead);
    // The coin count is read from the wallet on every refresh, outside the store cache. Without a
    // wallet both labels keep their last text.
    if (const CoinManager* wallet = CoinManager::Instance()) {
        const std::string coins = std::to_string(wallet->Coins());
        UiShow::Label(ui.coinsTxt, coins);
        UiShow::Label(ui.menuCoinsTxt, coins);
    }
    RefreshDailyReward(ui, storeAsRead);
}

void Hud::ShowBossName(const eng::Ref<eng::Text>& label, std::string name) {
    UiShow::Label(label, UpperCase(std::move(name)));
}

void Hud::RecolourKnifeIcons(const eng::Ref<eng::GameObject>& icons, int knifeCount,
                             eng::Color disableColor, eng::Color enableColor) {
    if (!icons) {
        return;
    }
    const eng::Transform& children = icons->transform();
    const int n = static_cast<int>(children.childCount());
    // The clamp keeps the split within the row: a count above n enables every icon, and a negative
    // one disables them all.
    const int left = std::clamp(knifeCount, 0, n);
    // The knives still to throw are the last icons.
    for (int i = 0; i < n; ++i) {
        // With n = 7 and knifeCount = 3, icons 0 to 3 take disableColor and 4 to 6 take
        // enableColor. A child without an Image is skipped but still counts as a place in the row.
        if (auto* image = children.GetChild(static_cast<std::size_t>(i))
                              .gameObject()
                              .GetComponent<eng::Image>()) {
            image->color = i < n - left ? disableColor : enableColor;
        }
    }
}
