#pragma once

// Shared helpers of the app tests: a temporary folder and the lines a run printed.

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace rimblade::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rimblade-app-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines that start with `prefix` ("error: "), the prefix taken off.
inline std::vector<std::string> LinesWith(const std::string& text, std::string_view prefix) {
    std::vector<std::string> found;
    for (const auto& line : Lines(text)) {
        if (line.starts_with(prefix)) {
            found.push_back(line.substr(prefix.size()));
        }
    }
    return found;
}

// The JSON of the last "state: " or "prefs: " line.
inline std::optional<nlohmann::json> LastJson(const std::string& text, std::string_view prefix) {
    const auto found = LinesWith(text, prefix);
    if (found.empty()) {
        return std::nullopt;
    }
    return nlohmann::json::parse(found.back());
}

// The JSON of every "state: " line, in the order printed.
inline std::vector<nlohmann::json> States(const std::string& text) {
    std::vector<nlohmann::json> states;
    for (const auto& line : LinesWith(text, "state: ")) {
        states.push_back(nlohmann::json::parse(line));
    }
    return states;
}

// One entry of levels.json: the levels from `minState` to `maxState` and what they hold.
struct LevelRange {
    int minState = 1;
    int maxState = 1000000;
    int knives = 1;
    int minSpeed = 0;  // degrees per second the target turns
    int maxSpeed = 0;
    int coinFrequency = 0;
    int coins = 0;
    int staticKnifeFrequency = 0;
    int staticKnives = 0;
    int obstacleFrequency = 0;
    int obstacles = 0;
    std::vector<std::string> lerpTypes{"Liner"};
};

inline nlohmann::json RangeJson(const LevelRange& r) {
    return {{"MinState", r.minState},
            {"MaxState", r.maxState},
            {"MinKnifeNumber", r.knives},
            {"MaxKnifeNumber", r.knives},
            {"MinTargetRotatingSpeed", r.minSpeed},
            {"MaxTargetRotatingSpeed", r.maxSpeed},
            {"CoinFrequency", r.coinFrequency},
            {"minCoinNumber", r.coins},
            {"maxCoinNumber", r.coins},
            {"StaticKnifeFrequency", r.staticKnifeFrequency},
            {"minStaticKnifeNumber", r.staticKnives},
            {"maxStaticKnifeNumber", r.staticKnives},
            {"ObstacleFrequency", r.obstacleFrequency},
            {"minObstacleNumber", r.obstacles},
            {"maxObstacleNumber", r.obstacles},
            {"LerpTypes", r.lerpTypes}};
}

// A boss so far on that no run reaches it, for content whose play ends before any boss.
inline nlohmann::json FarAwayBoss() {
    return {{"BossName", "Far Away"}, {"BossSprite", "boss_0"},  {"FinishedState", 900000},
            {"KnifeNumber", 8},       {"MinRotatingSpeed", 120}, {"MaxRotatingSpeed", 121},
            {"CoinNumber", 0},        {"StaticKnifeNumber", 0},  {"ObstacleNumber", 0},
            {"LerpTypes", {"Liner"}}};
}

}  // namespace rimblade::test
