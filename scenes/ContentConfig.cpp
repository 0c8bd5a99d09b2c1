/*
 * Loads skins, knives, look and timings from four JSON files into one ContentConfig and refuses
 * content that does not hold together. Each file becomes a ConfigFile, its objects are read
 * through ConfigEntry, and Done() closes each object so that an unread member is an error. The
 * first problem throws ConfigError, so a caller gets either a complete config or none. Load
 * settles the folder of each file separately and reads the timings last, because the rim check
 * compares body sizes with the skins' radius. It also keeps three file paths for CheckSprites, a
 * separate pass that needs the sprite atlas.
 */
#include "scenes/ContentConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "scenes/ConfigEntry.h"
#include "scenes/ConfigError.h"
#include "scenes/ConfigFile.h"
#include "src/audio/SoundManager.h"
#include "src/progress/CharacterManager.h"
#include "src/progress/CoinManager.h"
#include "src/progress/DailyRewardManager.h"
#include "src/progress/StateManager.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr std::string_view kSkinsFile = "skins.json";
constexpr std::string_view kKnivesFile = "knives.json";
constexpr std::string_view kLookFile = "look.json";
constexpr std::string_view kTimingsFile = "timings.json";
// Converted from int once here, so that comparisons with list sizes do not mix signed and unsigned
// values.
constexpr std::size_t kRanges = ContentConfig::kRanges;

// Stream formatting gives at most six significant digits and no trailing zeros: 2.5 prints as
// "2.5", where std::to_string would give "2.500000". Two values that differ only beyond the sixth
// digit therefore look the same in a message.
std::string Num(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Str(std::size_t value) {
    return std::to_string(value);
}

// A list member of exactly `count` items, or of at least one when `count` is 0.
const json& SizedList(ConfigEntry& e, const char* key, std::size_t count, std::string_view why) {
    const json& list = e.List(key);
    if (count == 0 && list.empty()) {
        e.FailMember(key, "needs at least one entry");
    }
    if (count != 0 && list.size() != count) {
        // `why` follows the word "entries" directly, so a caller's text brings its own comma: ",
        // one per range of 20 levels" with nine items gives "needs 10 entries, one per range of 20
        // levels; has 9".
        e.FailMember(key, "needs " + Str(count) + " entries" + std::string(why) + "; has " +
                              Str(list.size()));
    }
    return list;
}

// Reads a list of non-empty strings, in file order and with duplicates kept. The count follows
// SizedList, so 0 asks for one or more names, not for an empty list.
std::vector<std::string> Names(ConfigEntry& e, const char* key, std::size_t count,
                               std::string_view why = "") {
    std::vector<std::string> names;
    const json& list = SizedList(e, key, count, why);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The type test has to come first: get<std::string>() on a number or an object throws the
        // JSON library's own exception, which would escape without the file and entry that a
        // ConfigError carries.
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            // Reported through the file rather than through `e`, so that the message names the
            // single item at fault and not the object that holds the list.
            e.file().Fail(e.ItemName(key, i), "must be a name");
        }
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

std::vector<eng::Color> Colours(ConfigEntry& e, const char* key, std::size_t count,
                                std::string_view why) {
    std::vector<eng::Color> colours;
    const json& list = SizedList(e, key, count, why);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto colour = ConfigEntry::AsColour(list[i]);
        if (!colour) {
            e.file().Fail(e.ItemName(key, i), ConfigEntry::kColourForm);
        }
        colours.push_back(*colour);
    }
    return colours;
}

// {"sprite": NAME, "offset": [x, y]} items of a list of `N`.
template <std::size_t N>
std::array<PlacedSprite, N> Placed(ConfigEntry& e, const char* key, std::string_view why) {
    std::array<PlacedSprite, N> placed;
    // SizedList has thrown unless there are exactly N items, so the loop may index up to N without
    // a check of its own. N must not be 0, which SizedList would take as "at least one".
    const json& list = SizedList(e, key, N, why);
    for (std::size_t i = 0; i < N; ++i) {
        ConfigEntry item(e.file(), e.ItemName(key, i), list[i]);
        placed[i].sprite = item.Text("sprite");
        placed[i].offset = item.Point("offset");
        // Done() comes after the last read of an object, here and in the readers below: a member
        // not read by then is reported as one that does not belong.
        item.Done();
    }
    return placed;
}

eng::Vec2 Size(ConfigEntry& e, const char* key) {
    const eng::Vec2 size = e.Point(key);
    // Written as "not above 0" rather than "0 or below", so that a NaN would be refused as well,
    // since each comparison with it is false.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        e.FailMember(key, "must be a width and a height above 0");
    }
    return size;
}

// Returns the folder, not the file's path. A failed lookup counts as absent, and a file absent
// from both folders is reported by ConfigFile under the fallback path. Only existence decides: a
// file in `folder` with bad content is an error and is not replaced by the fallback's.
std::filesystem::path Pick(const std::filesystem::path& folder,
                           const std::filesystem::path& fallback, std::string_view file) {
    std::error_code ignored;
    return std::filesystem::exists(folder / file, ignored) ? folder : fallback;
}

// --- skins.json ------------------------------------------------------------------------------

TargetSkin ReadSkin(ConfigEntry& e) {
    TargetSkin skin;
    skin.name = e.Text("name");
    skin.sprite = e.Text("sprite");
    skin.pieces = Placed<4>(e, "pieces", ", the four quarters 1 to 4");
    skin.radius = e.Positive("radius");
    skin.offset = e.Point("offset");
    e.Done();
    return skin;
}

// The level builder places the rim objects before the level's own skin is applied, on the
// circle of whichever skin is showing: every skin has the same circle round the centre.
std::vector<TargetSkin> ReadSkins(const std::filesystem::path& folder) {
    const ConfigFile file(folder, kSkinsFile, "skins");
    // Checked before any skin is read, so a wrong number of skins is reported as such even if one
    // of the entries is faulty too.
    if (file.entries().size() != kRanges) {
        file.Fail("skins", "needs " + Str(kRanges) + " skins, one per range of 20 levels; has " +
                               Str(file.entries().size()));
    }
    std::vector<TargetSkin> skins;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        ConfigEntry e(file, i);
        TargetSkin skin = ReadSkin(e);
        // The first skin sets the radius and the later ones are compared with it exactly, without
        // a tolerance. Equal numbers in the file give equal floats, so writing the same radius
        // everywhere is enough. Load relies on this when it checks the rim with the first skin's
        // radius alone.
        if (!skins.empty() && skin.radius != skins.front().radius) {
            e.Fail("radius " + Num(skin.radius) + " differs from the " + Num(skins.front().radius) +
                   " of skins[0]; the rim is filled before a level's "
                   "skin is applied, so every skin needs the same radius");
        }
        if (skin.offset.x != 0.0f || skin.offset.y != 0.0f) {
            e.Fail(
                "offset must be [0, 0]; the rim is filled round the target's centre before a "
                "level's skin is applied");
        }
        skins.push_back(std::move(skin));
    }
    return skins;
}

// --- knives.json -----------------------------------------------------------------------------

std::string Upper(std::string text) {
    // The parameter is an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

KnifeSkin ReadKnife(ConfigEntry& e) {
    KnifeSkin knife;
    knife.name = e.Text("name");
    knife.sprite = e.Text("sprite");
    knife.staticSprite = e.Text("staticSprite");
    knife.price = e.Int("price");
    knife.free = e.Flag("free");
    e.Done();
    // A price of 0 is accepted and is not tied to `free`. The test runs after Done(), so a
    // misspelt member is reported before a bad price.
    if (knife.price < 0) {
        e.Fail("price " + std::to_string(knife.price) + " is below 0");
    }
    return knife;
}

// A skin's upper-cased name is the preference key of its unlock flag: it must be its own.
std::vector<KnifeSkin> ReadKnives(const std::filesystem::path& folder) {
    const ConfigFile file(folder, kKnivesFile, "knives");
    if (file.entries().empty()) {
        file.Fail("knives", "no knife; a new player throws the first one");
    }
    // Starts with the keys already taken by other saved values, then grows by one key for each
    // accepted knife. A new preference key that an upper-cased name could equal belongs in this
    // list, or a knife's unlock flag could share its storage. Entries are compared with
    // upper-cased names, so one that holds a lower-case letter would never match; the first-launch
    // key goes through Upper for that reason.
    std::set<std::string, std::less<>> keys{
        std::string(Tessaro::StateManager::HIGHESTSTATE),
        std::string(Tessaro::CoinManager::PPK_COINS),
        Upper(std::string(Tessaro::CoinManager::FIRST_LAUNCH_KEY)),
        std::string(CharacterManager::Selected_Character_Key),
        "STATE_SAVED_POINT",
        "BOSS_SAVED_STATE",
        // Read by the ad network at its start; the daily reward's and the sound switches'
        // keys hold lower-case letters, which no upper-cased name can equal.
        "URL_PREFIX",
        std::string(Tessaro::DailyRewardManager::NextRewardTimePPK),
        std::string(Tessaro::DailyRewardManager::UnpaidRewardPPK),
        std::string(Tessaro::SoundManager::MUTE_PREF_KEY),
        std::string(Tessaro::SoundManager::MUSIC_PREF_KEY),
    };
    std::vector<KnifeSkin> knives;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        ConfigEntry e(file, i);
        KnifeSkin knife = ReadKnife(e);
        // Names that differ only in case collide: "Axe" and "AXE" both give "AXE", and the later
        // of the two is reported.
        const std::string key = Upper(knife.name);
        if (keys.contains(key)) {
            e.Fail("name \"" + knife.name + "\" gives the unlock key \"" + key +
                   "\", which another knife or the saved progress already uses");
        }
        if (i == 0 && !knife.free) {
            e.Fail("the first knife is the one a new player holds; it must be free");
        }
        keys.insert(key);
        knives.push_back(std::move(knife));
    }
    return knives;
}

// --- look.json -------------------------------------------------------------------------------

CoinLook ReadCoin(ConfigEntry& e) {
    CoinLook coin;
    coin.sprites = Names(e, "sprites", 0);
    coin.deadSprite = e.Text("deadSprite");
    coin.halves = Placed<2>(e, "halves", ", the left and the right half");
    e.Done();
    return coin;
}

LookConfig ReadLook(const std::filesystem::path& folder) {
    const ConfigFile file(folder, kLookFile);
    // The empty name marks the top level, so a message starts with the member itself. The entry
    // refers to the document inside `file`, which therefore has to outlive it; what goes into
    // `look` are values of its own.
    ConfigEntry e(file, "", file.document());
    constexpr std::string_view kPerRange = ", one per range of 20 levels";
    LookConfig look;
    look.backgrounds = Names(e, "backgrounds", kRanges, kPerRange);
    look.hitColours = Colours(e, "hitColours", kRanges, kPerRange);
    look.explosionColours = Colours(e, "explosionColours", kRanges, kPerRange);
    // Any number from one up will do, unlike the lists above: a range takes its entry modulo the
    // size of this list, which an empty list would turn into a division by zero.
    look.obstacleSprites = Names(e, "obstacleSprites", 0);
    look.coinColour = e.Colour("coinColour");
    look.bossExplosionColour = e.Colour("bossExplosionColour");
    look.glowColour = e.Colour("glowColour");
    ConfigEntry coin = e.Object("coin");
    // ReadCoin calls Done() on the nested object only. The Done() below covers the top level,
    // where "coin" counts as read once Object has returned it.
    look.coin = ReadCoin(coin);
    e.Done();
    return look;
}

// --- timings.json ----------------------------------------------------------------------------

BodyWeight Weight(ConfigEntry& e) {
    // Braces evaluate their items from left to right, so a bad mass is reported before a bad
    // gravityScale. Mass must be above 0, while a gravityScale of 0 is allowed. Done() is left to
    // the caller, which may have further members to read.
    return {e.Positive("mass"), e.NotNegative("gravityScale")};
}

// Fills the body fields of `t` from five nested objects. Each one is closed by its own Done() and
// the enclosing object by the last, so a stray member is caught at either level.
void ReadBodies(ConfigEntry& bodies, TimingsConfig& t) {
    ConfigEntry knife = bodies.Object("knife");
    t.knife = Weight(knife);
    t.knifeSize = Size(knife, "size");
    // Number sets no sign, so this distance, like the obstacle's "out" below, may also be
    // negative.
    t.staticKnifeOut = knife.Number("staticOut");
    knife.Done();
    ConfigEntry coin = bodies.Object("coin");
    t.coin = Weight(coin);
    t.coinSize = Size(coin, "size");
    coin.Done();
    ConfigEntry coinPiece = bodies.Object("coinPiece");
    t.coinPiece = Weight(coinPiece);
    coinPiece.Done();
    ConfigEntry obstacle = bodies.Object("obstacle");
    t.obstacle = Weight(obstacle);
    t.obstacleWidth = obstacle.Positive("width");
    t.obstacleOut = obstacle.Number("out");
    obstacle.Done();
    ConfigEntry piece = bodies.Object("targetPiece");
    t.targetPiece = Weight(piece);
    t.targetPieceSize = Size(piece, "size");
    piece.Done();
    bodies.Done();
}

// Takes an open file rather than a folder, because Load reports a failed rim check against the
// same file afterwards.
TimingsConfig ReadTimings(const ConfigFile& file) {
    ConfigEntry e(file, "", file.document());
    TimingsConfig t;
    t.knifeDelayTime = e.Positive("knifeDelayTime");
    t.knifeUpSpeed = e.Positive("knifeUpSpeed");
    t.reviveWaitTime = e.Positive("reviveWaitTime");
    t.knifeEnableColor = e.Colour("knifeEnableColor");
    t.knifeDisableColor = e.Colour("knifeDisableColor");
    t.initialCoins = e.Int("initialCoins");
    if (t.initialCoins < 0) {
        e.FailMember("initialCoins", std::to_string(t.initialCoins) + " is below 0");
    }
    ConfigEntry bodies = e.Object("bodies");
    ReadBodies(bodies, t);
    e.Done();
    return t;
}

// Neighbouring rim points are 22.5 degrees apart: the two widest rim objects side by side must
// fit the chord between them, or a knife passing through one coin could collect its neighbour.
void CheckRimSpacing(const ConfigFile& file, const TimingsConfig& t, float radius) {
    std::vector<std::pair<float, std::string>> halves{{t.knifeSize.x * 0.5f, "knife"},
                                                      {t.coinSize.x * 0.5f, "coin"},
                                                      {t.obstacleWidth * 0.5f, "obstacle"}};
    // Pairs compare by width first and by name on a tie, so the descending order is the same on
    // each run.
    std::sort(halves.begin(), halves.end(), std::greater<>());
    const double step = 2.0 * std::numbers::pi / ContentConfig::kRimPoints;
    // The straight distance between two neighbouring points: with 16 points the step is about
    // 0.3927 radians, so a radius of 2 gives 2 * 2 * sin(0.19635), about 0.78. The arc between
    // them would be slightly longer, about 0.785.
    const double chord = 2.0 * radius * std::sin(step / 2.0);
    if (chord <= halves[0].first + halves[1].first) {
        file.Fail("bodies", "the " + halves[0].second + " and the " + halves[1].second + " (" +
                                Num(halves[0].first) + " and " + Num(halves[1].first) +
                                " half across) overlap as neighbours on the rim, whose points "
                                "are " +
                                Num(chord) + " apart on a target of radius " + Num(radius));
    }
}

// Throws ConfigError directly, because the ConfigFile that could have reported the problem no
// longer exists when the sprites are checked; only its path was kept.
void Missing(const std::filesystem::path& file, const std::string& entry, const std::string& sprite,
             const eng::SpriteAtlas& atlas) {
    if (atlas.Find(sprite) == nullptr) {
        throw ConfigError(file.string(), entry, "sprite \"" + sprite + "\" is not in the art");
    }
}

// Calls can be nested: Item(Item("skins", 2) + ".pieces", 1) gives "skins[2].pieces[1]", the same
// spelling that the reading errors use.
std::string Item(std::string_view key, std::size_t index) {
    return std::string(key) + "[" + Str(index) + "]";
}

}  // namespace

ContentConfig ContentConfig::Load(const std::filesystem::path& folder) {
    return Load(folder, folder);
}

ContentConfig ContentConfig::Load(const std::filesystem::path& folder,
                                  const std::filesystem::path& fallback) {
    ContentConfig config;
    // Each choice is made once and used both for reading and for the path stored below, so a
    // missing sprite is reported against the file that its name came from.
    const auto skins = Pick(folder, fallback, kSkinsFile);
    const auto knives = Pick(folder, fallback, kKnivesFile);
    const auto look = Pick(folder, fallback, kLookFile);
    config.skins = ReadSkins(skins);
    config.knives = ReadKnives(knives);
    config.look = ReadLook(look);
    const ConfigFile timings(Pick(folder, fallback, kTimingsFile), kTimingsFile);
    config.timings = ReadTimings(timings);
    // The first skin can stand for all of them, since ReadSkins returns exactly kRanges skins and
    // refuses differing radii.
    CheckRimSpacing(timings, config.timings, config.skins.front().radius);
    // The timings file has no stored path because it names no sprites.
    config.skinsFile_ = skins / kSkinsFile;
    config.knivesFile_ = knives / kKnivesFile;
    config.lookFile_ = look / kLookFile;
    return config;
}

std::filesystem::path ContentConfig::ShippedFolder() {
    // The macro is expanded at compile time, so the build fixes this folder; nothing searches for
    // it at run time.
    return RIMBLADE_BUILD_CONFIG_DIR;
}

// Relies on the paths that Load stored, so it belongs after Load. The checks go through skins,
// knives and then the look, and stop at the first name the atlas does not know.
void ContentConfig::CheckSprites(const eng::SpriteAtlas& atlas) const {
    for (std::size_t i = 0; i < skins.size(); ++i) {
        Missing(skinsFile_, Item("skins", i), skins[i].sprite, atlas);
        for (std::size_t p = 0; p < skins[i].pieces.size(); ++p) {
            Missing(skinsFile_, Item(Item("skins", i) + ".pieces", p), skins[i].pieces[p].sprite,
                    atlas);
        }
    }
    for (std::size_t i = 0; i < knives.size(); ++i) {
        Missing(knivesFile_, Item("knives", i), knives[i].sprite, atlas);
        // Both pictures of a knife are reported under the same entry; the sprite name in the
        // message tells which one is absent.
        Missing(knivesFile_, Item("knives", i), knives[i].staticSprite, atlas);
    }
    // Pointers keep the three vectors from being copied. Each key is spelt as its path in
    // look.json, since it becomes part of the entry name in the error.
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"backgrounds", &look.backgrounds},
        {"obstacleSprites", &look.obstacleSprites},
        {"coin.sprites", &look.coin.sprites}};
    for (const auto& [key, names] : lists) {
        for (std::size_t i = 0; i < names->size(); ++i) {
            Missing(lookFile_, Item(key, i), (*names)[i], atlas);
        }
    }
    Missing(lookFile_, "coin", look.coin.deadSprite, atlas);
    for (std::size_t i = 0; i < look.coin.halves.size(); ++i) {
        Missing(lookFile_, Item("coin.halves", i), look.coin.halves[i].sprite, atlas);
    }
}

}  // namespace scenes
