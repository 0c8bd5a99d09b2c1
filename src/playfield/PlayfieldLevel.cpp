/*
 * Maps a level number to its range index and picks the level that looks follow, asking the
 * progress singleton first and the preference store second.
 */
#include "src/playfield/PlayfieldLevel.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "src/progress/StateManager.h"

namespace playfield {

std::optional<int> LevelRangeIndex(int level) {
    if (level < 1 || level > kLastRangedLevel) {
        return std::nullopt;
    }
    // Taking 1 off first keeps level 20 in range 0 (19 / 20) and puts level 21 in range 1.
    return (level - 1) / kLevelsPerRange;
}

int LookLevel(const eng::Component& component) {
    const Tessaro::StateManager* progress = Tessaro::StateManager::Instance();
    const int current = progress != nullptr ? progress->CurrentState() : 0;
    if (current != 0) {
        return current;
    }
    const auto* prefs = component.engine().Services().Get<eng::Preferences>();
    return prefs != nullptr ? prefs->GetInt(Tessaro::StateManager::HIGHESTSTATE, 1) : 1;
}

}  // namespace playfield
