/*
 * Looks the preference store up in the engine's services on each call and throws when none is
 * registered.
 */
#include "src/progress/GamePrefs.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace Tessaro {

eng::Preferences& GamePrefs(const eng::Component& component) {
    auto* prefs = component.engine().Services().Get<eng::Preferences>();
    if (prefs == nullptr) {
        throw std::logic_error("no preference store registered on the engine");
    }
    return *prefs;
}

}  // namespace Tessaro
