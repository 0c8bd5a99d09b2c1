#include "scenes/GameplayConfig.h"

#include <array>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "scenes/ConfigError.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr std::array<std::pair<std::string_view, LerpType>, 13> kCurveNames{{
    {"Liner", LerpType::Liner},
    {"EaseInQuad", LerpType::EaseInQuad},
    {"EaseOutQuad", LerpType::EaseOutQuad},
    {"EaseInOutQuad", LerpType::EaseInOutQuad},
    {"EaseInCubic", LerpType::EaseInCubic},
    {"EaseOutCubic", LerpType::EaseOutCubic},
    {"EaseInOutCubic", LerpType::EaseInOutCubic},
    {"EaseInQuart", LerpType::EaseInQuart},
    {"EaseOutQuart", LerpType::EaseOutQuart},
    {"EaseInOutQuart", LerpType::EaseInOutQuart},
    {"EaseInQuint", LerpType::EaseInQuint},
    {"EaseOutQuint", LerpType::EaseOutQuint},
    {"EaseInOutQuint", LerpType::EaseInOutQuint},
}};

std::string Str(int value) {
    return std::to_string(value);
}

// The file as a JSON document; its one top-level member `key` must be an array.
class ConfigFile {
public:
    ConfigFile(const std::filesystem::path& folder, std::string_view fileName, std::string key)
        : name_((folder / fileName).string()), key_(std::move(key)) {
        std::ifstream in(folder / fileName, std::ios::binary);
        if (!in) {
            Fail("file", "cannot be read");
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        try {
            document_ = json::parse(bytes.str());
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            const auto bracket = what.find("] ");
            Fail("file", "not valid JSON: " +
                             (bracket == std::string::npos ? what : what.substr(bracket + 2)));
        }
        if (!document_.is_object()) {
            Fail("file", "must hold one JSON object");
        }
        for (const auto& [member, value] : document_.items()) {
            if (member != key_) {
                Fail(member, "unknown member (the file holds only \"" + key_ + "\")");
            }
        }
        if (!document_.contains(key_) || !document_[key_].is_array()) {
            Fail(key_, "missing, or not a list");
        }
    }

    const json& entries() const { return document_[key_]; }
    const std::string& name() const { return name_; }
    std::string EntryName(std::size_t index) const {
        return key_ + "[" + std::to_string(index) + "]";
    }

    [[noreturn]] void Fail(std::string_view entry, std::string_view problem) const {
        throw ConfigError(name_, entry, problem);
    }

private:
    std::string name_;
    std::string key_;
    json document_;
};

// One object of a file's list: every member is read exactly once, and no other may be there.
class Entry {
public:
    Entry(const ConfigFile& file, std::size_t index)
        : file_(file), name_(file.EntryName(index)), value_(file.entries()[index]) {
        if (!value_.is_object()) {
            Fail("must be an object");
        }
    }

    int Int(const char* key) {
        const json& v = Member(key);
        if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
            v.get<long long>() > std::numeric_limits<int>::max()) {
            Fail(std::string(key) + " must be a whole number");
        }
        return v.get<int>();
    }
    float Chance(const char* key) {
        const json& v = Member(key);
        if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
            Fail(std::string(key) + " must be a chance from 0 to 1");
        }
        return v.get<float>();
    }
    std::string Text(const char* key) {
        const json& v = Member(key);
        if (!v.is_string() || v.get<std::string>().empty()) {
            Fail(std::string(key) + " must be a name");
        }
        return v.get<std::string>();
    }
    std::vector<LerpType> Curves(const char* key) {
        const json& v = Member(key);
        if (!v.is_array() || v.empty()) {
            Fail(std::string(key) + " must list at least one curve");
        }
        std::vector<LerpType> curves;
        for (const json& item : v) {
            curves.push_back(Curve(key, item));
        }
        return curves;
    }
    // No member left unread: a misspelt name is an error, not a silent default.
    void Done() const {
        for (const auto& [member, value] : value_.items()) {
            if (!read_.contains(member)) {
                Fail("unknown member \"" + member + "\"");
            }
        }
    }
    [[noreturn]] void Fail(std::string_view problem) const { file_.Fail(name_, problem); }

private:
    const json& Member(const char* key) {
        if (!value_.contains(key)) {
            Fail(std::string(key) + " is missing");
        }
        read_.insert(key);
        return value_[key];
    }
    LerpType Curve(const char* key, const json& item) const {
        if (item.is_string()) {
            for (const auto& [curveName, curve] : kCurveNames) {
                if (item.get<std::string>() == curveName) {
                    return curve;
                }
            }
        }
        Fail(std::string(key) + ": unknown curve " + item.dump());
    }

    const ConfigFile& file_;
    std::string name_;
    const json& value_;
    std::set<std::string, std::less<>> read_;
};

// The most a range can draw: the upper bound is exclusive unless both bounds are equal.
int MostDrawn(int minCount, int maxCount) {
    return maxCount > minCount ? maxCount - 1 : minCount;
}

void CheckBounds(Entry& e, const char* minKey, int minValue, const char* maxKey, int maxValue) {
    if (minValue < 0) {
        e.Fail(std::string(minKey) + " " + Str(minValue) + " is below 0");
    }
    if (maxValue < minValue) {
        e.Fail(std::string(maxKey) + " " + Str(maxValue) + " is below " + minKey + " " +
               Str(minValue));
    }
}

void CheckKnives(Entry& e, const char* key, int knives) {
    if (knives < 1) {
        e.Fail(std::string(key) + " " + Str(knives) + ": a level needs at least one knife");
    }
}

void CheckRim(Entry& e, int objects) {
    if (objects > GameplayConfig::kRimPoints) {
        e.Fail("up to " + Str(objects) + " objects on the rim, more than its " +
               Str(GameplayConfig::kRimPoints) + " points");
    }
}

NormalStateConfig ReadRange(Entry& e) {
    NormalStateConfig c;
    c.MinState = e.Int("MinState");
    c.MaxState = e.Int("MaxState");
    c.MinKnifeNumber = e.Int("MinKnifeNumber");
    c.MaxKnifeNumber = e.Int("MaxKnifeNumber");
    c.MinTargetRotatingSpeed = e.Int("MinTargetRotatingSpeed");
    c.MaxTargetRotatingSpeed = e.Int("MaxTargetRotatingSpeed");
    c.CoinFrequency = e.Chance("CoinFrequency");
    c.minCoinNumber = e.Int("minCoinNumber");
    c.maxCoinNumber = e.Int("maxCoinNumber");
    c.StaticKnifeFrequency = e.Chance("StaticKnifeFrequency");
    c.minStaticKnifeNumber = e.Int("minStaticKnifeNumber");
    c.maxStaticKnifeNumber = e.Int("maxStaticKnifeNumber");
    c.ObstacleFrequency = e.Chance("ObstacleFrequency");
    c.minObstacleNumber = e.Int("minObstacleNumber");
    c.maxObstacleNumber = e.Int("maxObstacleNumber");
    c.LerpTypes = e.Curves("LerpTypes");
    e.Done();

    if (c.MaxState <= c.MinState) {
        e.Fail("MaxState " + Str(c.MaxState) + " is not above MinState " + Str(c.MinState));
    }
    CheckKnives(e, "MinKnifeNumber", c.MinKnifeNumber);
    CheckBounds(e, "MinKnifeNumber", c.MinKnifeNumber, "MaxKnifeNumber", c.MaxKnifeNumber);
    CheckBounds(e, "MinTargetRotatingSpeed", c.MinTargetRotatingSpeed, "MaxTargetRotatingSpeed",
                c.MaxTargetRotatingSpeed);
    CheckBounds(e, "minCoinNumber", c.minCoinNumber, "maxCoinNumber", c.maxCoinNumber);
    CheckBounds(e, "minStaticKnifeNumber", c.minStaticKnifeNumber, "maxStaticKnifeNumber",
                c.maxStaticKnifeNumber);
    CheckBounds(e, "minObstacleNumber", c.minObstacleNumber, "maxObstacleNumber",
                c.maxObstacleNumber);
    CheckRim(e, MostDrawn(c.minCoinNumber, c.maxCoinNumber) +
                    MostDrawn(c.minStaticKnifeNumber, c.maxStaticKnifeNumber) +
                    MostDrawn(c.minObstacleNumber, c.maxObstacleNumber));
    return c;
}

// The ranges follow each other without gap or overlap from level 1 to the open end, so every
// level a run can reach has exactly one range.
std::vector<NormalStateConfig> ReadLevels(const std::filesystem::path& folder) {
    const ConfigFile file(folder, "levels.json", "ranges");
    if (file.entries().empty()) {
        file.Fail("ranges", "no range of levels");
    }
    std::vector<NormalStateConfig> ranges;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        Entry e(file, i);
        NormalStateConfig range = ReadRange(e);
        const int expected = ranges.empty() ? 1 : ranges.back().MaxState;
        if (range.MinState > expected) {
            e.Fail("levels " + Str(expected) + " to " + Str(range.MinState - 1) +
                   " are in no range");
        }
        if (range.MinState < expected) {
            e.Fail(ranges.empty() ? "MinState " + Str(range.MinState) + ": levels start at 1"
                                  : "MinState " + Str(range.MinState) +
                                        " overlaps the range before, which ends at level " +
                                        Str(expected - 1));
        }
        ranges.push_back(std::move(range));
    }
    if (ranges.back().MaxState < GameplayConfig::kOpenEnd) {
        file.Fail(file.EntryName(ranges.size() - 1),
                  "levels from " + Str(ranges.back().MaxState) +
                      " on are in no range; end the last range at a very large MaxState (" +
                      Str(GameplayConfig::kOpenEnd) + " or more)");
    }
    return ranges;
}

BossStateConfig ReadBoss(Entry& e) {
    BossStateConfig b;
    b.BossSprite.name = e.Text("BossSprite");
    b.BossName = e.Text("BossName");
    b.FinishedState = e.Int("FinishedState");
    b.KnifeNumber = e.Int("KnifeNumber");
    b.MinRotatingSpeed = e.Int("MinRotatingSpeed");
    b.MaxRotatingSpeed = e.Int("MaxRotatingSpeed");
    b.CoinNumber = e.Int("CoinNumber");
    b.StaticKnifeNumber = e.Int("StaticKnifeNumber");
    b.ObstacleNumber = e.Int("ObstacleNumber");
    b.LerpTypes = e.Curves("LerpTypes");
    e.Done();

    CheckKnives(e, "KnifeNumber", b.KnifeNumber);
    CheckBounds(e, "MinRotatingSpeed", b.MinRotatingSpeed, "MaxRotatingSpeed", b.MaxRotatingSpeed);
    for (const auto& [key, count] : {std::pair{"CoinNumber", b.CoinNumber},
                                     std::pair{"StaticKnifeNumber", b.StaticKnifeNumber},
                                     std::pair{"ObstacleNumber", b.ObstacleNumber}}) {
        if (count < 0) {
            e.Fail(std::string(key) + " " + Str(count) + " is below 0");
        }
    }
    CheckRim(e, b.CoinNumber + b.StaticKnifeNumber + b.ObstacleNumber);
    return b;
}

// In ascending order of FinishedState: the boss checkpoint moves on to the next greater one.
std::vector<BossStateConfig> ReadBosses(const std::filesystem::path& folder, int levelsEnd) {
    const ConfigFile file(folder, "bosses.json", "bosses");
    if (file.entries().empty()) {
        file.Fail("bosses", "no boss; the boss checkpoint starts at the first one");
    }
    std::vector<BossStateConfig> bosses;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        Entry e(file, i);
        BossStateConfig boss = ReadBoss(e);
        if (boss.FinishedState < 1 || boss.FinishedState >= levelsEnd) {
            e.Fail("FinishedState " + Str(boss.FinishedState) + " is no level of levels.json");
        }
        if (!bosses.empty() && boss.FinishedState <= bosses.back().FinishedState) {
            e.Fail("FinishedState " + Str(boss.FinishedState) + " is not above the one before (" +
                   Str(bosses.back().FinishedState) + "); bosses go by ascending FinishedState");
        }
        bosses.push_back(std::move(boss));
    }
    return bosses;
}

std::vector<int> ReadCheckpoints(const std::filesystem::path& folder) {
    const ConfigFile file(folder, "checkpoints.json", "levels");
    std::vector<int> levels;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        const json& v = file.entries()[i];
        if (!v.is_number_integer() || v.get<long long>() < 1 ||
            v.get<long long>() >= GameplayConfig::kOpenEnd) {
            file.Fail(file.EntryName(i), "must be a level number from 1");
        }
        const int level = v.get<int>();
        if (!levels.empty() && level <= levels.back()) {
            file.Fail(file.EntryName(i), "level " + Str(level) + " is not above the one before (" +
                                             Str(levels.back()) + ")");
        }
        levels.push_back(level);
    }
    return levels;
}

}  // namespace

GameplayConfig GameplayConfig::Load(const std::filesystem::path& folder) {
    GameplayConfig config;
    config.normalLevels = ReadLevels(folder);
    config.bosses = ReadBosses(folder, config.normalLevels.back().MaxState);
    config.checkpoints = ReadCheckpoints(folder);
    return config;
}

}  // namespace scenes
