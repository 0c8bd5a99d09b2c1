// Bad content files of every kind the game reads: each stops the game with the one line that
// names the file, the entry and the fault, and exit status 2, whether it is loaded in the
// process or met by the rimblade executable at its start. Nothing in them may abort the game,
// wrap round or make it take memory without bound.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteAtlas.h"
#include "platform/headless/RecordingRenderer.h"
#include "scenes/ConfigError.h"
#include "scenes/ConfigFile.h"
#include "scenes/GameplayConfig.h"
#include "tests/app/RunRimblade.h"
#include "tests/content/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace contenttest {
namespace {

using nlohmann::json;
using scenes::ConfigError;
using scenes::GameplayConfig;

// A value written into the file as it stands, for numbers a JSON value cannot hold (1e400).
json Raw(const std::string& text) {
    // The mark travels through the JSON tree as an ordinary string. Unraw later removes it
    // together with the quotes, leaving a bare number.
    return "@raw:" + text;
}

std::string Unraw(std::string text) {
    // Each pass replaces one marked string with its content. In "@raw:1e400" the quote and the
    // mark take 6 characters, so the text starts at `at + 6` and runs to the closing quote,
    // leaving 1e400. The marked text must not hold a quote of its own.
    for (auto at = text.find("\"@raw:"); at != std::string::npos; at = text.find("\"@raw:")) {
        const auto end = text.find('"', at + 1);
        text.replace(at, end - at + 1, text.substr(at + 6, end - at - 6));
    }
    return text;
}

using Writer = std::function<void(const std::filesystem::path& file)>;

// The shipped file with one change.
Writer Edit(const char* file, std::function<void(json&)> change) {
    // The shipped file is read when the writer runs, so each case starts from a fresh copy. `file`
    // is kept as a pointer and has to outlive the writer, as the string literals in the table do.
    return [file, change](const std::filesystem::path& path) {
        json content = Shipped(file);
        change(content);
        // The marks are removed from the finished text, because a json number could not hold these
        // values.
        std::ofstream(path) << Unraw(content.dump(2));
    };
}

// Writes the text as given, so it can also be something that is not valid content at all.
Writer Text(std::string text) {
    return [text](const std::filesystem::path& path) { std::ofstream(path) << text; };
}

// `head` and `tail` with spaces between them, `size` bytes in all.
Writer Spaced(const std::string& head, const std::string& tail, std::size_t size) {
    // `size` must be at least the length of `head` and `tail` together; the subtraction is
    // unsigned and would wrap round otherwise.
    return Text(head + std::string(size - head.size() - tail.size(), ' ') + tail);
}

// Puts a folder where the game expects a file. The path must still be free, which the fixture
// takes care of by not copying the shipped file there.
Writer Folder() {
    return [](const std::filesystem::path& path) { std::filesystem::create_directory(path); };
}

// One faulty file and the complaint it must cause. `entry` and `problem` form the end of the
// expected line, and `what` becomes part of the test's name, so it may hold just letters, digits
// and underscores.
struct BadFile {
    const char* what;
    const char* file;
    Writer write;
    std::string entry;
    std::string problem;
};

// Repeats any text, not just brackets: forty "[" build a list nested too deep, and sixteen "[0]"
// spell the entry path that the error should name.
std::string Nested(const char* open, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    return text;
}

// This one is a plain pointer, so the table wraps the value before it in std::string: two
// character pointers cannot be added. Both texts start with a space because they follow a number.
const char* const kOutOfInt = " is out of range; a whole number from -2147483648 to 2147483647";
const std::string kKnivesShown = " knives, more than the 15 the knife-count column shows";

// Filled while the program starts, in the order of this file, so the texts above have to be
// defined before it. Shipped is already called at that time to count the level ranges for one
// expected entry.
const BadFile kBadFiles[] = {
    // Numbers beyond a double, in every file.
    {"HugeRadius", "skins.json",
     Edit("skins.json", [](json& c) { c["skins"][0]["radius"] = Raw("1e400"); }), "skins[0].radius",
     "the number 1e400 is out of range"},
    {"HugeNegativePrice", "knives.json",
     Edit("knives.json", [](json& c) { c["knives"][2]["price"] = Raw("-1e400"); }),
     "knives[2].price", "the number -1e400 is out of range"},
    {"HugeColourPart", "look.json",
     Edit("look.json", [](json& c) { c["coinColour"][1] = Raw("1e400"); }), "coinColour[1]",
     "the number 1e400 is out of range"},
    {"HugeMass", "timings.json",
     Edit("timings.json", [](json& c) { c["bodies"]["knife"]["mass"] = Raw("2e308"); }),
     "bodies.knife.mass", "the number 2e308 is out of range"},
    {"HugeChance", "levels.json",
     Edit("levels.json", [](json& c) { c["ranges"][1]["CoinFrequency"] = Raw("1e400"); }),
     "ranges[1].CoinFrequency", "the number 1e400 is out of range"},
    {"HugeBossKnives", "bosses.json",
     Edit("bosses.json", [](json& c) { c["bosses"][3]["KnifeNumber"] = Raw("1e400"); }),
     "bosses[3].KnifeNumber", "the number 1e400 is out of range"},
    {"HugeCheckpoint", "checkpoints.json",
     Edit("checkpoints.json", [](json& c) { c["levels"][1] = Raw("1e400"); }), "levels[1]",
     "the number 1e400 is out of range"},
    {"HugeShareLanguage", "share.json",
     Edit("share.json", [](json& c) { c["tweetLanguage"] = Raw("-2e308"); }), "tweetLanguage",
     "the number -2e308 is out of range"},
    {"HugeDocument", "timings.json", Text("1e400"), "file", "the number 1e400 is out of range"},
    // Whole numbers past the int range, kept whole rather than wrapped.
    {"StateAtTwoToThe64", "levels.json",
     Edit("levels.json",
          [](json& c) { c["ranges"].back()["MaxState"] = Raw("18446744073709551615"); }),
     "ranges[" + std::to_string(Shipped("levels.json")["ranges"].size() - 1) + "]",
     std::string("MaxState 18446744073709551615") + kOutOfInt},
    {"BossAtTwoToThe63", "bosses.json",
     Edit("bosses.json",
          [](json& c) { c["bosses"][0]["FinishedState"] = Raw("9223372036854775808"); }),
     "bosses[0]", std::string("FinishedState 9223372036854775808") + kOutOfInt},
    {"PricePastSixtyFourBits", "knives.json",
     Edit("knives.json", [](json& c) { c["knives"][1]["price"] = Raw("99999999999999999999"); }),
     "knives[1]", std::string("price 1e+20") + kOutOfInt},
    {"CheckpointAtTwoToThe64", "checkpoints.json",
     Edit("checkpoints.json", [](json& c) { c["levels"][1] = Raw("18446744073709551615"); }),
     "levels[1]", "must be a level number from 1 to 999999; has 18446744073709551615"},
    {"CoinsAtTwoToThe32", "timings.json",
     Edit("timings.json", [](json& c) { c["initialCoins"] = Raw("4294967296"); }), "initialCoins",
     std::string("4294967296") + kOutOfInt},
    // Counts beyond what a level can show.
    {"RangeOfFiftyMillionKnives", "levels.json",
     Edit("levels.json", [](json& c) { c["ranges"][0]["MaxKnifeNumber"] = 50000000; }), "ranges[0]",
     "up to 49999999" + kKnivesShown},
    {"BossOfFiftyMillionKnives", "bosses.json",
     Edit("bosses.json", [](json& c) { c["bosses"][2]["KnifeNumber"] = 50000000; }), "bosses[2]",
     "up to 50000000" + kKnivesShown},
    {"SixteenKnives", "bosses.json",
     Edit("bosses.json", [](json& c) { c["bosses"][0]["KnifeNumber"] = 16; }), "bosses[0]",
     "up to 16" + kKnivesShown},
    {"RimCountsThatWouldWrap", "levels.json",
     Edit("levels.json",
          [](json& c) {
              // The expected text shows that a range's maximum is itself left out: 50000000 knives
              // read as up to 49999999, and here 2147483646 + 2147483646 gives 4294967292. In a
              // 32-bit int that sum would come out as -4, which is below the 16 points.
              c["ranges"][0]["maxCoinNumber"] = std::numeric_limits<int>::max();
              c["ranges"][0]["maxStaticKnifeNumber"] = std::numeric_limits<int>::max();
          }),
     "ranges[0]", "up to 4294967292 objects on the rim, more than its 16 points"},
    {"BossRimCountsThatWouldWrap", "bosses.json",
     Edit("bosses.json",
          [](json& c) {
              // A boss's counts are exact, so nothing is taken off: 2147483647 + 2147483647 gives
              // 4294967294, which a 32-bit int would hold as -2.
              c["bosses"][0]["CoinNumber"] = std::numeric_limits<int>::max();
              c["bosses"][0]["ObstacleNumber"] = std::numeric_limits<int>::max();
          }),
     "bosses[0]", "up to 4294967294 objects on the rim, more than its 16 points"},
    // A knife that never arrives at the throw position.
    {"NoKnifeDelay", "timings.json", Edit("timings.json", [](json& c) { c["knifeDelayTime"] = 0; }),
     "knifeDelayTime", "must be a number above 0"},
    // A boss face the art does not have.
    {"UnknownBossFace", "bosses.json",
     Edit("bosses.json", [](json& c) { c["bosses"][4]["BossSprite"] = "boss_99"; }), "bosses[4]",
     "BossSprite \"boss_99\" is not in the art"},
    {"BossFaceOverTwoLines", "bosses.json",
     Edit("bosses.json", [](json& c) { c["bosses"][1]["BossSprite"] = "boss_1\nboss_2"; }),
     "bosses[1]", "BossSprite \"boss_1\\u000aboss_2\" is not in the art"},
    // Files that are no content file at all.
    {"LevelsFolder", "levels.json", Folder(), "file", "is a folder, not a file"},
    {"LookFolder", "look.json", Folder(), "file", "is a folder, not a file"},
    {"ShareFolder", "share.json", Folder(), "file", "is a folder, not a file"},
    {"OversizedSkins", "skins.json",
     Text("{\"skins\": []" + std::string(scenes::ConfigFile::kMaxBytes, ' ') + "}"), "file",
     "larger than the 1048576 bytes a content file may hold"},
    // A file that just fits is read to its last byte.
    {"LimitSizedSkinsEndingInAHugeNumber", "skins.json",
     Spaced("{\"skins\": [],", "\"x\": 1e400}", scenes::ConfigFile::kMaxBytes), "x",
     "the number 1e400 is out of range"},
    {"DeeplyNested", "levels.json", Text("{\"ranges\": " + Nested("[", 40) + Nested("]", 40) + "}"),
     "ranges" + Nested("[0]", 16), "nested more than 16 lists or objects deep"},
};

// The full text of the error, shared by both tests. A fault of the file as a whole has "file" as
// its entry.
std::string Line(const std::filesystem::path& folder, const BadFile& c) {
    return "error: " + (folder / c.file).string() + ": " + c.entry + ": " + c.problem;
}

// Gives each case its own content folder in which one file is faulty, so the error can come from
// that file alone. The art is loaded once for the suite, because the boss face cases need real
// sprite names to be checked against.
class BadContentTest : public ::testing::TestWithParam<BadFile> {
protected:
    static void SetUpTestSuite() {
        renderer_ = std::make_unique<eng::RecordingRenderer>();
        atlas_ = std::make_unique<eng::SpriteAtlas>();
        ASSERT_TRUE(atlas_->Load(*renderer_, RIMBLADE_ART_DIR)) << atlas_->Error();
    }
    static void TearDownTestSuite() {
        // The atlas was loaded through the renderer, so it goes first, while the renderer still
        // exists.
        atlas_.reset();
        renderer_.reset();
    }

    // The shipped content files with the case's file in place of its own.
    BadContentTest() {
        // The members are initialised by now and GoogleTest has set the parameter, so both can be
        // used in the constructor.
        std::filesystem::create_directory(config_);
        for (const auto& file : std::filesystem::directory_iterator(ShippedFolder())) {
            // The case's file is skipped instead of being overwritten later, since a folder cannot
            // be created where a file already stands.
            if (file.path().extension() == ".json" && file.path().filename() != GetParam().file) {
                std::filesystem::copy_file(file.path(), config_ / file.path().filename());
            }
        }
        GetParam().write(config_ / GetParam().file);
    }

    static std::unique_ptr<eng::RecordingRenderer> renderer_;
    static std::unique_ptr<eng::SpriteAtlas> atlas_;
    testsupport::TempFolder folder_{"rimblade-bad-content"};
    // Built from `folder_`, so it has to be declared after it.
    std::filesystem::path config_ = folder_ / "config";
};
std::unique_ptr<eng::RecordingRenderer> BadContentTest::renderer_;
std::unique_ptr<eng::SpriteAtlas> BadContentTest::atlas_;

TEST_P(BadContentTest, IsRefusedWithItsLineByTheLoader) {
    try {
        // Load is not given the art, so an unknown boss face can come to light in CheckSprites
        // alone; the other faults may stop Load before that.
        GameplayConfig::Load(config_).CheckSprites(*atlas_);
        ADD_FAILURE() << "accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.what(), Line(config_, GetParam()));
    }
}

TEST_P(BadContentTest, StopsTheGameWithItsLineAndStatusTwo) {
    // The environment variable points the executable at the case's content, and the data folder
    // lies in the case's own temporary folder, so runs share no saved state.
    const auto run = rimblade::test::RunRimblade(
        {"--headless", "--data-dir", (folder_ / "data").string()}, folder_ / "out.txt",
        {"RIMBLADE_CONFIG_DIR=" + config_.string()});
    EXPECT_EQ(run.exitCode, 2);
    // The output must be this line and nothing more, so an extra message from the game would fail
    // the case too.
    EXPECT_EQ(run.out, Line(config_, GetParam()) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Files, BadContentTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace contenttest
