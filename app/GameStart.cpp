/*
 * Turns a failure to open the data folder or load the first scene into printed lines and an empty
 * or false result. The folder comes first, since GameServices is constructed with its path.
 */
#include "app/GameStart.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameServices.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"

namespace rimblade {

std::optional<std::filesystem::path> GameStart::OpenDataFolder(const AppOptions& options,
                                                               std::ostream& out) {
    auto folder = eng::DataFolder::Open(options.dataDir);
    if (!folder) {
        PrintError(out, folder.error);
        return std::nullopt;
    }
    // A plain return would copy the path, as it is a member of a local and not the local itself.
    return std::move(folder.path);
}

bool GameStart::LoadGameplay(GameServices& services, std::ostream& out) {
    std::vector<std::string> contentErrors;
    if (!services.RegisterGameScenes(contentErrors)) {
        // These lines already begin with "error: ", so PrintError would double the prefix.
        for (const auto& error : contentErrors) {
            out << error << '\n';
        }
        return false;
    }
    if (!services.engine().LoadScene("Gameplay")) {
        PrintError(out, "the game has no scene named \"Gameplay\"");
        return false;
    }
    return true;
}

void GameStart::PrintError(std::ostream& out, std::string_view what) {
    out << "error: " << what << '\n';
}

}  // namespace rimblade
