#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class UIManager;

namespace eng {
class Preferences;
}
namespace Tessaro {
class DailyRewardManager;
class SoundManager;
}  // namespace Tessaro

// What the HUD last read from the app-wide managers, with the preference store's change count
// it read them at. While the store is unchanged the sound switches read the same, and so does a
// daily reward that was due at any time (nothing usable stored); a countdown is read afresh.
struct HudReadings {
    const eng::Preferences* prefs = nullptr;
    std::uint64_t changeCount = 0;
    const Tessaro::SoundManager* sound = nullptr;
    bool musicOff = false;
    bool muted = false;
    const Tessaro::DailyRewardManager* daily = nullptr;
    bool dueAtAnyTime = false;
};

// The in-game header and the widgets refreshed every frame: the level or boss display, the
// coin count, the sound and music switches, the daily-reward countdown and the knife-count
// icons, on the widgets of the UI manager.
class Hud {
public:
    // The header of a level under way: the boss display in a boss level (its "show"
    // animations restarted), otherwise the coin count and "LEVEL: n" (before the first level
    // of a run, the best level reached).
    static void ShowHeader(UIManager& ui);
    // The widgets that follow the app-wide managers: the switches, the coins, the daily reward.
    static void Refresh(UIManager& ui);
    // The boss's name, upper-cased.
    static void ShowBossName(const eng::Ref<eng::Text>& label, std::string name);
    // The children of `icons` are the knife-count icons; the last `knifeCount` are knives
    // still to throw and take `enableColor`, the ones before them `disableColor`.
    static void RecolourKnifeIcons(const eng::Ref<eng::GameObject>& icons, int knifeCount,
                                   eng::Color disableColor, eng::Color enableColor);
};
