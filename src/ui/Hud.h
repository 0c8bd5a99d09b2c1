#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class UIManager;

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
