// The look content of assets/config: the shipped files load and fit the art, and each broken
// file is refused with the one line that names its file, its entry and the fault.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/SpriteAtlas.h"
#include "platform/headless/RecordingRenderer.h"
#include "scenes/ConfigError.h"
#include "scenes/ContentConfig.h"
#include "tests/content/ContentFolder.h"

namespace contenttest {
namespace {

using nlohmann::json;
using scenes::ConfigError;
using scenes::ContentConfig;

// Loads the shipped look files and then edited copies of them, and compares the whole text of the
// ConfigError with the line ContentFolder::Line builds. A lambda edits the JSON that a
// ContentFolder holds in memory, and its Load writes the four files to a temporary folder and
// parses them from there, so an edit has to come before Load. Faults in the files themselves throw
// from loading, while a picture the art lacks shows up only in CheckSprites, which needs the atlas
// ArtCheckTest shares among its tests. The last test loads with a second folder behind the first
// to see which one supplies each file.
TEST(ContentConfigTest, ShippedContentLoadsWithOneCircleForEverySkin) {
    const ContentConfig content = ContentConfig::Load(ShippedFolder());
    ASSERT_EQ(content.skins.size(), 10u);
    for (const scenes::TargetSkin& skin : content.skins) {
        EXPECT_EQ(skin.radius, content.skins.front().radius) << skin.name;
        EXPECT_EQ(skin.offset, (eng::Vec2{0.0f, 0.0f})) << skin.name;
    }
    // Indexes count from 0 and the sprite names count pieces from 1, so pieces[3] is the fourth
    // quarter, "piece4".
    EXPECT_EQ(content.skins[2].pieces[3].sprite, "target_ice_piece4");
    ASSERT_EQ(content.knives.size(), 10u);
    EXPECT_TRUE(content.knives.front().free);
    EXPECT_EQ(content.look.hitColours.size(), 10u);
    EXPECT_EQ(content.look.explosionColours.size(), 10u);
    EXPECT_EQ(content.look.backgrounds.size(), 10u);
    EXPECT_GT(content.timings.knifeUpSpeed, 0.0f);
}

// The art the build generates, loaded once for the suite.
class ArtCheckTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The renderer has to exist first because the
    // atlas loads its pictures through it.
    static void SetUpTestSuite() {
        renderer_ = std::make_unique<eng::RecordingRenderer>();
        atlas_ = std::make_unique<eng::SpriteAtlas>();
        ASSERT_TRUE(atlas_->Load(*renderer_, RIMBLADE_ART_DIR)) << atlas_->Error();
    }
    static void TearDownTestSuite() {
        // The atlas goes first, since its textures are freed on the renderer.
        atlas_.reset();
        renderer_.reset();
    }
    static std::unique_ptr<eng::RecordingRenderer> renderer_;
    static std::unique_ptr<eng::SpriteAtlas> atlas_;
};
std::unique_ptr<eng::RecordingRenderer> ArtCheckTest::renderer_;
std::unique_ptr<eng::SpriteAtlas> ArtCheckTest::atlas_;

TEST_F(ArtCheckTest, EveryShippedPictureIsInTheArt) {
    // Loading and checking sit in one expression, so a throw from either fails the test.
    EXPECT_NO_THROW(ContentConfig::Load(ShippedFolder()).CheckSprites(*atlas_));
}

TEST_F(ArtCheckTest, APictureMissingFromTheArtNamesItsEntry) {
    // One changed picture name: `file` and `entry` say where the error must point, and `sprite` is
    // the name it must quote.
    struct Case {
        const char* file;
        std::function<void(ContentFolder&)> breakIt;
        std::string entry;
        std::string sprite;
    };
    const Case cases[] = {
        {"skins.json", [](ContentFolder& c) { c.skins["skins"][7]["sprite"] = "target_opal"; },
         "skins[7]", "target_opal"},
        {"skins.json",
         [](ContentFolder& c) { c.skins["skins"][1]["pieces"][2]["sprite"] = "target_stone_p3"; },
         "skins[1].pieces[2]", "target_stone_p3"},
        {"knives.json",
         [](ContentFolder& c) { c.knives["knives"][3]["staticSprite"] = "knife_katana_statik"; },
         "knives[3]", "knife_katana_statik"},
        {"look.json", [](ContentFolder& c) { c.look["obstacleSprites"][1] = "obstacle_pear"; },
         "obstacleSprites[1]", "obstacle_pear"},
        {"look.json", [](ContentFolder& c) { c.look["coin"]["deadSprite"] = "coin_gone"; }, "coin",
         "coin_gone"},
    };
    for (const Case& c : cases) {
        // A fresh copy of the shipped files for each case, so that one case's edit cannot cause
        // the next one's error.
        ContentFolder folder;
        c.breakIt(folder);
        // Stays outside the try: an unknown picture name is still well-formed content and has to
        // load. Only CheckSprites may refuse it.
        const ContentConfig content = folder.Load();
        try {
            content.CheckSprites(*atlas_);
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.sprite;
        } catch (const ConfigError& e) {
            // For the first case the line reads: error: FOLDER/skins.json: skins[7]: sprite
            // "target_opal" is not in the art.
            EXPECT_EQ(e.what(), folder.Line(c.file, c.entry,
                                            "sprite \"" + c.sprite + "\" is not in the art"));
        }
    }
}

struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* what;
    const char* file;
    std::function<void(ContentFolder&)> breakIt;
    // Where the fault is reported, which can be wider than the member edited: an obstacle too wide
    // for its neighbour is reported at "bodies", since two bodies are involved.
    const char* entry;
    const char* problem;
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

// The loaded content is dropped because only the throw matters. An exception of another type, such
// as one from the JSON parser, is not caught here and fails the test too.
TEST_P(BrokenContentTest, IsRefusedWithOneLine) {
    const BrokenCase& c = GetParam();
    ContentFolder folder;
    c.breakIt(folder);
    try {
        folder.Load();
        ADD_FAILURE() << "accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.what(), folder.Line(c.file, c.entry, c.problem));
    }
}

// Returns a reference into the folder's own JSON, so an assignment through it reaches the file
// that Load writes. Keep the index in range: on a non-const array, operator[] pads with nulls
// instead of failing.
json& Skin(ContentFolder& c, int i) {
    return c.skins["skins"][static_cast<std::size_t>(i)];
}
json& Knife(ContentFolder& c, int i) {
    return c.knives["knives"][static_cast<std::size_t>(i)];
}

// Each row should trip just the check it names, as the full message is compared. The numbers in
// the "bodies" rows follow from the 16 rim points: neighbours are 2 * radius * sin(pi / 16) apart,
// so 0.585271 at radius 1.5. An obstacle 0.7 wide takes up 0.35 and the coin 0.25, together 0.6,
// which is more than that gap.
const BrokenCase kBroken[] = {
    {"NineSkins", "skins.json", [](ContentFolder& c) { c.skins["skins"].erase(9); }, "skins",
     "needs 10 skins, one per range of 20 levels; has 9"},
    {"RadiusOfItsOwn", "skins.json", [](ContentFolder& c) { Skin(c, 4)["radius"] = 1.4; },
     "skins[4]",
     "radius 1.4 differs from the 1.5 of skins[0]; the rim is filled before a level's skin is "
     "applied, so every skin needs the same radius"},
    {"OffCentre", "skins.json",
     [](ContentFolder& c) {
         // The braces make a two-number JSON array, a well-formed point, so its value is refused
         // and not its shape.
         Skin(c, 0)["offset"] = {0.0, 0.1};
     },
     "skins[0]",
     "offset must be [0, 0]; the rim is filled round the target's centre before a level's skin "
     "is applied"},
    {"ThreePieces", "skins.json", [](ContentFolder& c) { Skin(c, 2)["pieces"].erase(3); },
     "skins[2]", "pieces needs 4 entries, the four quarters 1 to 4; has 3"},
    {"PieceWithoutSprite", "skins.json",
     [](ContentFolder& c) { Skin(c, 1)["pieces"][2].erase("sprite"); }, "skins[1].pieces[2]",
     "sprite is missing"},
    {"PieceOffsetNotAPoint", "skins.json",
     [](ContentFolder& c) { Skin(c, 1)["pieces"][0]["offset"] = {1.0}; }, "skins[1].pieces[0]",
     "offset must be a point [x, y]"},
    {"MisspeltMember", "skins.json", [](ContentFolder& c) { Skin(c, 0)["radus"] = 1.5; },
     "skins[0]", "unknown member \"radus\""},
    {"TwoKnivesOneUnlockKey", "knives.json", [](ContentFolder& c) { Knife(c, 3)["name"] = "Chef"; },
     "knives[3]",
     "name \"Chef\" gives the unlock key \"CHEF\", which another knife or the saved progress "
     "already uses"},
    {"KnifeOnTheProgressKey", "knives.json",
     [](ContentFolder& c) { Knife(c, 2)["name"] = "highestState"; }, "knives[2]",
     "name \"highestState\" gives the unlock key \"HIGHESTSTATE\", which another knife or the "
     "saved progress already uses"},
    {"FirstKnifeForSale", "knives.json", [](ContentFolder& c) { Knife(c, 0)["free"] = false; },
     "knives[0]", "the first knife is the one a new player holds; it must be free"},
    {"NegativePrice", "knives.json", [](ContentFolder& c) { Knife(c, 1)["price"] = -5; },
     "knives[1]", "price -5 is below 0"},
    {"NoKnife", "knives.json", [](ContentFolder& c) { c.knives["knives"] = json::array(); },
     "knives", "no knife; a new player throws the first one"},
    {"NineHitColours", "look.json", [](ContentFolder& c) { c.look["hitColours"].erase(0); },
     "hitColours", "needs 10 entries, one per range of 20 levels; has 9"},
    {"HitColourTooBright", "look.json",
     [](ContentFolder& c) {
         // Four numbers, as a colour needs, with only red above 1, so the range is the single
         // fault.
         c.look["hitColours"][3] = {1.2, 0.0, 0.0, 1.0};
     },
     "hitColours[3]", "must be a colour [red, green, blue, alpha], each from 0 to 1"},
    {"UnnamedDeadCoin", "look.json", [](ContentFolder& c) { c.look["coin"]["deadSprite"] = ""; },
     "coin", "deadSprite must be a name"},
    {"MisspeltTopLevel", "look.json",
     [](ContentFolder& c) { c.look["hitColors"] = c.look["hitColours"]; }, "hitColors",
     "unknown member"},
    {"StillKnife", "timings.json", [](ContentFolder& c) { c.timings["knifeUpSpeed"] = 0; },
     "knifeUpSpeed", "must be a number above 0"},
    {"NoReviveWait", "timings.json", [](ContentFolder& c) { c.timings.erase("reviveWaitTime"); },
     "reviveWaitTime", "is missing"},
    {"WeightlessCoin", "timings.json",
     [](ContentFolder& c) { c.timings["bodies"]["coin"]["mass"] = -1; }, "bodies.coin",
     "mass must be a number above 0"},
    {"WideObstacle", "timings.json",
     [](ContentFolder& c) { c.timings["bodies"]["obstacle"]["width"] = 0.7; }, "bodies",
     "the obstacle and the coin (0.35 and 0.25 half across) overlap as neighbours on the rim, "
     "whose points are 0.585271 apart on a target of radius 1.5"},
    {"SmallTarget", "timings.json",
     [](ContentFolder& c) {
         // Every skin shrinks alike; changing one alone would be refused earlier for differing
         // from skins[0]. At radius 1.2 the gap is 0.468217, less than the 0.29 + 0.25 = 0.54 the
         // shipped bodies take up.
         for (json& skin : c.skins["skins"]) {
             skin["radius"] = 1.2;
         }
     },
     "bodies",
     "the obstacle and the coin (0.29 and 0.25 half across) overlap as neighbours on the rim, "
     "whose points are 0.468217 apart on a target of radius 1.2"},
};

// Names each test after its row, for example
// Cases/BrokenContentTest.IsRefusedWithOneLine/NineSkins, so that a single case can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.what); });

// A content folder of its own may hold the levels only; what it holds wins.
TEST(ContentFallbackTest, MissingFilesComeFromTheFallbackAndPresentOnesWin) {
    // Nothing has been written yet: the edited JSON is only in memory, so the folder on disk is
    // empty and the fallback supplies every file.
    ContentFolder folder;
    EXPECT_EQ(ContentConfig::Load(folder.path(), ShippedFolder()).skins.size(), 10u);
    try {
        ContentConfig::Load(folder.path());
        ADD_FAILURE() << "an empty folder was accepted";
    } catch (const ConfigError& e) {
        // With no fallback the first file reported is skins.json, and the entry is the word "file"
        // because the fault concerns the whole file.
        EXPECT_EQ(e.what(), folder.Line("skins.json", "file", "cannot be read"));
    }
    Knife(folder, 0)["free"] = false;
    // ContentConfig::Load is called directly below, and unlike ContentFolder::Load it does not
    // write first. All four files are written, but only knives.json differs from the shipped ones.
    folder.Write();
    try {
        ContentConfig::Load(folder.path(), ShippedFolder());
        ADD_FAILURE() << "the folder's own broken knives were passed over";
    } catch (const ConfigError& e) {
        // The path in the line is this folder's, which shows that its knives.json was read and not
        // the sound one in the fallback.
        EXPECT_EQ(e.what(),
                  folder.Line("knives.json", "knives[0]",
                              "the first knife is the one a new player holds; it must be free"));
    }
}

}  // namespace
}  // namespace contenttest
