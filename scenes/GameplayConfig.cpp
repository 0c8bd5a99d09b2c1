/*
 * Loads the levels, bosses and checkpoints of a game and combines them with the content, share,
 * ads and other-games settings, which their own loaders read. Each range or boss is first read in
 * full into a struct and closed with Done(), then its values are checked against each other and
 * against the entry before it. The first problem throws ConfigError. The levels must be read
 * before the bosses, because the end of the last range limits which levels a boss may stand on.
 * CheckSprites is a separate pass over the loaded config, run against a sprite atlas.
 */
#include "scenes/GameplayConfig.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "scenes/AdsConfig.h"
#include "scenes/ConfigEntry.h"
#include "scenes/ConfigError.h"
#include "scenes/ConfigFile.h"

namespace scenes {
namespace {

using nlohmann::json;

// The spellings that content may use, matched exactly and with case. A new LerpType cannot be
// named in a file until it has a row here. The array size has to match the rows: a larger one
// would leave entries with an empty name, which an empty string in the content would then match.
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

constexpr std::string_view kBossesFile = "bosses.json";

std::string Str(int value) {
    return std::to_string(value);
}

// The curves a level's turns pick from, by name; at least one.
std::vector<LerpType> Curves(ConfigEntry& e, const char* key) {
    // Fetched as a raw member rather than through List, so that a value that is no list and an
    // empty list get the same message.
    const json& v = e.Member(key);
    if (!v.is_array() || v.empty()) {
        e.FailMember(key, "must list at least one curve");
    }
    std::vector<LerpType> curves;
    for (const json& item : v) {
        const auto found = std::find_if(kCurveNames.begin(), kCurveNames.end(), [&](const auto& c) {
            // is_string() guards the conversion, which would throw the JSON library's own
            // exception for a number or an object. Such an item simply matches no row and is
            // reported as unknown.
            return item.is_string() && item.get<std::string>() == c.first;
        });
        if (found == kCurveNames.end()) {
            // dump() writes the item as JSON, so a string appears in quotes and a number without
            // them.
            e.Fail(std::string(key) + ": unknown curve " + item.dump());
        }
        curves.push_back(found->second);
    }
    return curves;
}

// The most a range can draw: the upper bound is exclusive unless both bounds are equal.
int MostDrawn(int minCount, int maxCount) {
    // From 7 to 10 the most is 9, from 7 to 8 it is 7, and from 7 to 7 it is 7 too. Callers run
    // CheckBounds first, so a maximum below the minimum does not get here.
    return maxCount > minCount ? maxCount - 1 : minCount;
}

// Equal bounds and a minimum of 0 are allowed. The maximum needs no test against 0 of its own,
// because it may not be below a minimum that has already passed.
void CheckBounds(ConfigEntry& e, const char* minKey, int minValue, const char* maxKey,
                 int maxValue) {
    if (minValue < 0) {
        e.Fail(std::string(minKey) + " " + Str(minValue) + " is below 0");
    }
    if (maxValue < minValue) {
        e.Fail(std::string(maxKey) + " " + Str(maxValue) + " is below " + minKey + " " +
               Str(minValue));
    }
}

// Runs before CheckBounds in ReadRange, so a minimum of 0 or less gets this message, which says
// why 0 knives will not do, rather than the general one about bounds.
void CheckKnives(ConfigEntry& e, const char* key, int knives) {
    if (knives < 1) {
        e.Fail(std::string(key) + " " + Str(knives) + ": a level needs at least one knife");
    }
}

// Every knife of a level is made when it is built and has its icon in the knife-count column.
void CheckMostKnives(ConfigEntry& e, int knives) {
    if (knives > GameplayConfig::kMostKnives) {
        e.Fail("up to " + Str(knives) + " knives, more than the " +
               Str(GameplayConfig::kMostKnives) + " the knife-count column shows");
    }
}

// Counted wide: each count may be as large as an int, their sum is not.
void CheckRim(ConfigEntry& e, long long objects) {
    // Exactly as many objects as points is accepted: the rim may be full.
    if (objects > GameplayConfig::kRimPoints) {
        e.Fail("up to " + std::to_string(objects) + " objects on the rim, more than its " +
               Str(GameplayConfig::kRimPoints) + " points");
    }
}

NormalStateConfig ReadRange(ConfigEntry& e) {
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
    c.LerpTypes = Curves(e, "LerpTypes");
    // Closed before the values are compared, so a misspelt or extra member is reported ahead of
    // any problem with the numbers.
    e.Done();

    // MaxState is the first level after the range: MinState 1 and MaxState 21 cover levels 1 to
    // 20. Equal values would make a range without levels.
    if (c.MaxState <= c.MinState) {
        e.Fail("MaxState " + Str(c.MaxState) + " is not above MinState " + Str(c.MinState));
    }
    CheckKnives(e, "MinKnifeNumber", c.MinKnifeNumber);
    CheckBounds(e, "MinKnifeNumber", c.MinKnifeNumber, "MaxKnifeNumber", c.MaxKnifeNumber);
    // Uses the largest number that can be drawn, not MaxKnifeNumber itself, so a maximum one above
    // the limit still passes when the minimum is lower.
    CheckMostKnives(e, MostDrawn(c.MinKnifeNumber, c.MaxKnifeNumber));
    CheckBounds(e, "MinTargetRotatingSpeed", c.MinTargetRotatingSpeed, "MaxTargetRotatingSpeed",
                c.MaxTargetRotatingSpeed);
    CheckBounds(e, "minCoinNumber", c.minCoinNumber, "maxCoinNumber", c.maxCoinNumber);
    CheckBounds(e, "minStaticKnifeNumber", c.minStaticKnifeNumber, "maxStaticKnifeNumber",
                c.maxStaticKnifeNumber);
    CheckBounds(e, "minObstacleNumber", c.minObstacleNumber, "maxObstacleNumber",
                c.maxObstacleNumber);
    // The worst case, whatever the three frequencies are: coins 1 to 4, static knives 0 to 3 and
    // obstacles 0 to 2 count as 3 + 2 + 1 = 6. The cast on the first operand makes both additions
    // long long.
    CheckRim(e, static_cast<long long>(MostDrawn(c.minCoinNumber, c.maxCoinNumber)) +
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
        ConfigEntry e(file, i);
        NormalStateConfig range = ReadRange(e);
        // The end of one range is the start of the next. After a range that ends at MaxState 21, a
        // MinState of 23 reports levels 21 to 22 as being in no range, and a MinState of 20
        // reports an overlap with a range that ends at level 20.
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
    // Only the last range has to reach the open end. back() exists here because an empty list was
    // refused above.
    if (ranges.back().MaxState < GameplayConfig::kOpenEnd) {
        file.Fail(file.EntryName(ranges.size() - 1),
                  "levels from " + Str(ranges.back().MaxState) +
                      " on are in no range; end the last range at a very large MaxState (" +
                      Str(GameplayConfig::kOpenEnd) + " or more)");
    }
    return ranges;
}

// A boss has fixed counts where a range has bounds to draw between, so the knife and rim limits
// apply to the numbers as they stand.
BossStateConfig ReadBoss(ConfigEntry& e) {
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
    b.LerpTypes = Curves(e, "LerpTypes");
    e.Done();

    CheckKnives(e, "KnifeNumber", b.KnifeNumber);
    CheckMostKnives(e, b.KnifeNumber);
    CheckBounds(e, "MinRotatingSpeed", b.MinRotatingSpeed, "MaxRotatingSpeed", b.MaxRotatingSpeed);
    // The key literals decay to const char*, which gives the three pairs one common type, as the
    // braced list requires.
    for (const auto& [key, count] : {std::pair{"CoinNumber", b.CoinNumber},
                                     std::pair{"StaticKnifeNumber", b.StaticKnifeNumber},
                                     std::pair{"ObstacleNumber", b.ObstacleNumber}}) {
        // Each count is tested alone before they are added up, since a negative one would lower
        // the sum and hide too many objects of another kind.
        if (count < 0) {
            e.Fail(std::string(key) + " " + Str(count) + " is below 0");
        }
    }
    CheckRim(e, static_cast<long long>(b.CoinNumber) + b.StaticKnifeNumber + b.ObstacleNumber);
    return b;
}

// In ascending order of FinishedState: the boss checkpoint moves on to the next greater one.
std::vector<BossStateConfig> ReadBosses(const std::filesystem::path& folder, int levelsEnd) {
    const ConfigFile file(folder, kBossesFile, "bosses");
    if (file.entries().empty()) {
        file.Fail("bosses", "no boss; the boss checkpoint starts at the first one");
    }
    std::vector<BossStateConfig> bosses;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        ConfigEntry e(file, i);
        BossStateConfig boss = ReadBoss(e);
        // `levelsEnd` is the MaxState of the last range and thus exclusive: the highest level a
        // boss may have is one below it.
        if (boss.FinishedState < 1 || boss.FinishedState >= levelsEnd) {
            e.Fail("FinishedState " + Str(boss.FinishedState) + " is no level of levels.json");
        }
        // Strictly ascending, so two bosses on the same level are refused as well.
        if (!bosses.empty() && boss.FinishedState <= bosses.back().FinishedState) {
            e.Fail("FinishedState " + Str(boss.FinishedState) + " is not above the one before (" +
                   Str(bosses.back().FinishedState) + "); bosses go by ascending FinishedState");
        }
        bosses.push_back(std::move(boss));
    }
    return bosses;
}

// Names kOpenEnd - 1 as the highest level because ReadCheckpoints refuses kOpenEnd itself.
const std::string kCheckpointForm =
    "must be a level number from 1 to " + Str(GameplayConfig::kOpenEnd - 1);

// The items are bare numbers rather than objects, so they go through AsInt without a ConfigEntry.
// Unlike the ranges and the bosses, this list may be empty.
std::vector<int> ReadCheckpoints(const std::filesystem::path& folder) {
    const ConfigFile file(folder, "checkpoints.json", "levels");
    std::vector<int> levels;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        int level = 0;
        const auto whole = ConfigEntry::AsInt(file.entries()[i], level);
        // A value that is no whole number, such as 2.5 or a string, gets the plain rule. A whole
        // number outside the limits also has its value quoted below: 0 ends in "; has 0".
        if (whole == ConfigEntry::Whole::kNot) {
            file.Fail(file.EntryName(i), kCheckpointForm);
        }
        // The out-of-range result is tested first, so the comparisons with `level` run only when
        // AsInt has returned kInt.
        if (whole == ConfigEntry::Whole::kOutOfRange || level < 1 ||
            level >= GameplayConfig::kOpenEnd) {
            file.Fail(file.EntryName(i), kCheckpointForm + ("; has " + file.entries()[i].dump()));
        }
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
    // ReadLevels throws rather than return an empty list, so back() has a range to refer to.
    config.bosses = ReadBosses(folder, config.normalLevels.back().MaxState);
    config.checkpoints = ReadCheckpoints(folder);
    // From here on a file absent from `folder` may come from the shipped one. The levels, bosses
    // and checkpoints above have no such fallback: a folder has to bring all three.
    config.content = ContentConfig::Load(folder, ContentConfig::ShippedFolder());
    config.share = ShareConfig::Load(folder, ContentConfig::ShippedFolder());
    config.ads = AdsConfig::Load(folder, ContentConfig::ShippedFolder());
    config.otherGames = OtherGamesConfig::Load(folder, ContentConfig::ShippedFolder());
    // Kept for CheckSprites, which reports a missing boss picture after the ConfigFile in
    // ReadBosses is gone.
    config.bossesFile_ = folder / kBossesFile;
    return config;
}

// Checks the content's pictures first, then each boss's face; the first name that is not in the
// atlas ends the pass with a ConfigError.
void GameplayConfig::CheckSprites(const eng::SpriteAtlas& atlas) const {
    content.CheckSprites(atlas);
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        const std::string& face = bosses[i].BossSprite.name;
        if (atlas.Find(face) == nullptr) {
            throw ConfigError(bossesFile_.string(), "bosses[" + std::to_string(i) + "]",
                              "BossSprite \"" + face + "\" is not in the art");
        }
    }
}

}  // namespace scenes
