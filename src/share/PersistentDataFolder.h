#pragma once

#include <filesystem>

namespace Tessaro {

// The app's persistent data folder (where prefs.json lives), registered by the app on the
// engine's services so that the game can write its own files there: the failed run's
// screenshot. Without it the game writes no files.
struct PersistentDataFolder {
    std::filesystem::path path;
};

}  // namespace Tessaro
