// The hand-made bad content files of tests/corpus/content/FILE (also the content fuzzer's seeds),
// each in place of its shipped FILE: the game stops at its start with the one line naming the
// file, the entry and the fault, and exit status 2, and leaves the player's data folder as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunRimblade.h"
#include "tests/content/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace contenttest {
namespace {

namespace fs = std::filesystem;

// Runs the game as a separate process on a full copy of the shipped configuration in which one
// file is swapped for a bad one. The corpus folder itself supplies the cases: CorpusFiles lists
// it, each path becomes a test parameter, and kExpected gives the error line for that path. A new
// corpus file therefore needs a row in kExpected. The configuration, the player's data and the
// captured output all live in one temporary folder per test.
fs::path CorpusFolder() {
    return fs::path(RIMBLADE_SOURCE_DIR) / "tests" / "corpus" / "content";
}

// "FILE/NAME" of every corpus file, and the start of the line after "error: FOLDER/".
const std::map<std::string, std::string> kExpected = {
    {"ads.json/truncated.json", "ads.json: file: not valid JSON: parse error at line 11"},
    {"bosses.json/enormous-knives.json",
     "bosses.json: bosses[0]: up to 2147483647 knives, more than the 15 the knife-count column "
     "shows"},
    {"bosses.json/unknown-sprite.json",
     "bosses.json: bosses[2]: BossSprite \"boss_42\" is not in the art"},
    {"checkpoints.json/exponent-1e400.json",
     "checkpoints.json: levels[0]: the number 1e400 is out of range"},
    {"knives.json/negative-price.json", "knives.json: knives[0]: price -50 is below 0"},
    {"knives.json/unknown-sprite.json",
     "knives.json: knives[1]: sprite \"knife_nonesuch\" is not in the art"},
    {"levels.json/negative-knives.json",
     "levels.json: ranges[1]: MinKnifeNumber -3: a level needs at least one knife"},
    {"levels.json/more-than-sixteen-on-the-rim.json",
     "levels.json: ranges[0]: up to 18 objects on the rim, more than its 16 points"},
    {"levels.json/truncated.json", "levels.json: file: not valid JSON: parse error at line 6"},
    {"levels.json/wrong-type.json",
     "levels.json: ranges[0]: MinTargetRotatingSpeed must be a whole number"},
    {"look.json/not-an-object.json", "look.json: file: must hold one JSON object"},
    {"share.json/empty.json", "share.json: file: not valid JSON: parse error at line 1"},
    {"skins.json/eleven-skins.json",
     "skins.json: skins: needs 10 skins, one per range of 20 levels; has 11"},
    {"timings.json/wrong-type.json", "timings.json: knifeDelayTime: must be a number"},
};

// Gives each path relative to the corpus folder, the form kExpected uses for its keys. The sort is
// needed because directory iteration has no set order, and the tests should keep theirs from run
// to run.
std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(CorpusFolder())) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), CorpusFolder()).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a deleted store fails the comparison as well.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ContentCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ContentCorpusTest, StopsTheGameWithItsLineAndLeavesTheDataFolderAlone) {
    const std::string& corpusFile = GetParam();
    const auto expected = kExpected.find(corpusFile);
    // Fatal, because the iterator is dereferenced further down.
    ASSERT_NE(expected, kExpected.end()) << corpusFile << " has no expected line";
    testsupport::TempFolder folder("rimblade-content-corpus");
    const fs::path config = folder / "config";
    fs::create_directories(config);
    // Every other file stays as shipped, so the swapped one is the only source of an error.
    for (const auto& file : fs::directory_iterator(ShippedFolder())) {
        if (file.path().extension() == ".json") {
            fs::copy_file(file.path(), config / file.path().filename());
        }
    }
    // The corpus subfolder is named after the file it replaces: "skins.json/eleven-skins.json"
    // gives "skins.json".
    const fs::path replaced = fs::path(corpusFile).parent_path();
    // The shipped copy is already there, and without overwrite_existing copy_file would report an
    // error.
    fs::copy_file(CorpusFolder() / corpusFile, config / replaced,
                  fs::copy_options::overwrite_existing);
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const std::string store = "{\"HIGHESTSTATE\": 8, \"MORVANT_COINS\": 415, \"xxx\": 1}\n";
    // The unnamed stream closes at the end of this statement, so the store is complete on disk
    // before the game starts.
    std::ofstream(data / "prefs.json") << store;

    // The output goes beside the data folder, not into it, where it would show up in the listing
    // below.
    const auto run =
        rimblade::test::RunRimblade({"--headless", "--data-dir", data.string()}, folder / "out.txt",
                                    {"RIMBLADE_CONFIG_DIR=" + config.string()});
    EXPECT_EQ(run.exitCode, 2);
    // Joining with "" adds the trailing separator, so the text runs on as ".../config/" and then
    // "skins.json: ...".
    const std::string start = "error: " + (config / "").string() + expected->second;
    // Only the start is compared, since a row may leave out the end of the line, such as the
    // parser's details after the line number.
    EXPECT_TRUE(run.out.starts_with(start)) << run.out << "\nexpected: " << start;
    // One newline in the output means the error line stands alone, with no second message.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    // Compared byte for byte, so even saving the same values in another layout would fail.
    EXPECT_EQ(ReadFile(data / "prefs.json"), store);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data)) {
        left.push_back(entry.path().filename().string());
    }
    // The list must match exactly, which catches an added file as well as a missing store.
    EXPECT_EQ(left, std::vector<std::string>{"prefs.json"});
}

INSTANTIATE_TEST_SUITE_P(Files, ContentCorpusTest, ::testing::ValuesIn(CorpusFiles()),
                         [](const auto& param) {
                             std::string name = param.param;
                             // Test names may not hold dots, slashes or hyphens, so
                             // "ads.json/truncated.json" becomes "adsjsontruncatedjson". Two
                             // corpus paths must therefore differ in their letters or digits.
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

}  // namespace
}  // namespace contenttest
