#pragma once

#include "engine/core/Component.h"
#include "engine/prefs/Preferences.h"

namespace Tessaro {

// The player's preference store, registered on the engine by the app (and by test fixtures).
// Every scene that holds the game's components has one; a missing store is a set-up error.
eng::Preferences& GamePrefs(const eng::Component& component);

}  // namespace Tessaro
