#pragma once

// The start-up that the window and the headless run share, and how they print what stops
// them: one line "error: ..." each (the content's own lines as they come).

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "app/AppOptions.h"

namespace rimblade {

class GameServices;

class GameStart {
public:
    // The data folder of --data-dir, or the default one, created if missing; nothing once the
    // reason it cannot be opened has been printed.
    static std::optional<std::filesystem::path> OpenDataFolder(const AppOptions& options,
                                                               std::ostream& out);
    // Registers the game's scenes from the content files and loads "Gameplay". False once
    // every reason the game cannot start has been printed (the run then exits with
    // kExitInvalid).
    static bool LoadGameplay(GameServices& services, std::ostream& out);
    static void PrintError(std::ostream& out, std::string_view what);
};

}  // namespace rimblade
