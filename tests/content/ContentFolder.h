#pragma once

// A content folder that starts as a copy of the shipped look files; a test breaks or changes
// one thing in it before loading.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/ContentConfig.h"
#include "tests/support/TempFolder.h"

namespace contenttest {

inline std::filesystem::path ShippedFolder() {
    return std::filesystem::path(RIMBLADE_SOURCE_DIR) / "assets" / "config";
}

inline nlohmann::json Shipped(const char* file) {
    std::ifstream in(ShippedFolder() / file);
    return nlohmann::json::parse(in);
}

class ContentFolder {
public:
    nlohmann::json skins = Shipped("skins.json");
    nlohmann::json knives = Shipped("knives.json");
    nlohmann::json look = Shipped("look.json");
    nlohmann::json timings = Shipped("timings.json");

    // Writes the four files and reads them back.
    scenes::ContentConfig Load() const {
        Write();
        return scenes::ContentConfig::Load(folder_.Path());
    }
    void Write() const {
        WriteFile("skins.json", skins);
        WriteFile("knives.json", knives);
        WriteFile("look.json", look);
        WriteFile("timings.json", timings);
    }
    // The line a problem in `file` at `entry` gives.
    std::string Line(const char* file, const std::string& entry, const std::string& problem) const {
        return "error: " + (folder_.Path() / file).string() + ": " + entry + ": " + problem;
    }
    const std::filesystem::path& path() const { return folder_.Path(); }

private:
    void WriteFile(const char* name, const nlohmann::json& content) const {
        if (!content.is_null()) {
            std::ofstream(folder_.Path() / name) << content.dump(2);
        }
    }
    testsupport::TempFolder folder_{"rimblade-content"};
};

}  // namespace contenttest
