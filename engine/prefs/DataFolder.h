#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AppIdentity.h"

namespace eng {

// The folder that holds the player's files (prefs.json, screenshot.png): the platform's per-user
// data folder for the game, or the folder given with --data-dir.
class DataFolder {
public:
    static constexpr std::string_view kOrganisation = AppIdentity::kOrganisation;
    static constexpr std::string_view kApplication = AppIdentity::kName;

    struct Result {
        std::filesystem::path path;
        std::string error;  // empty on success; otherwise one line naming the folder and why
        explicit operator bool() const { return error.empty(); }
    };

    // Reads an environment variable; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnvironment(const char* name);

    // Where the platform keeps this user's data for the game, as SDL_GetPrefPath names it on
    // Linux: $XDG_DATA_HOME/Tessaro/Rimblade, or ~/.local/share/Tessaro/Rimblade. Not created.
    // On Android the app passes the folder the platform gives it as the override instead.
    static Result DefaultPath(const Environment& environment = ProcessEnvironment);

    // The override when given, the default otherwise; created (with its parents) if missing.
    static Result Open(const std::optional<std::filesystem::path>& override,
                       const Environment& environment = ProcessEnvironment);
};

}  // namespace eng
