#pragma once

#include <filesystem>
#include <string>
#include <vector>

class UIManager;

namespace scenes {

// The maker's other games behind the game-over form's two cross-promotion buttons
// (games.json): for each, the name written under its button and the store page it opens. A
// store page that is no store page stops the start like any content error; a name that cannot
// be shown (missing, not a text, empty, too long, or with characters the font has no letter
// for) gives way to kFallbackName, and the reason is kept in `notes` for the log.
struct OtherGamesConfig {
    struct Game {
        std::string name;
        std::string url;
    };

    static constexpr const char* kFallbackName = "MORE GAMES";
    static constexpr std::size_t kMostNameLetters = 16;

    Game cycle;
    Game color;
    // One line for each name that gave way: "FILE: ENTRY: what is wrong; ...".
    std::vector<std::string> notes;

    // Reads games.json in `folder`, or in `fallback` when `folder` has none; throws
    // ConfigError naming the file and the member for a store page that is not one.
    static OtherGamesConfig Load(const std::filesystem::path& folder,
                                 const std::filesystem::path& fallback);
    // Sets the UI manager's names and store pages; done before the screens are built.
    void ApplyTo(UIManager& ui) const;
};

}  // namespace scenes
