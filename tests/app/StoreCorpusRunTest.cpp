// Each hand-made bad store of tests/corpus/store as the game's prefs.json: the game starts,
// its title's Play goes into play, a knife is thrown, and the store it then saves is whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/PrefsFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/RunRimblade.h"

namespace rimblade {
namespace {

namespace fs = std::filesystem;

// Built from the source folder set at compile time, so the working directory of the test does not
// matter.
fs::path CorpusFolder() {
    return fs::path(RIMBLADE_SOURCE_DIR) / "tests" / "corpus" / "store";
}

// Lists the folder before the tests run, so a file added there becomes a test without a change
// here. Sorted because directory iteration has no fixed order.
std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class StoreCorpusRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StoreCorpusRunTest, TheGameStartsPlaysAndSavesAWholeStore) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    // The game works on a copy, since it saves over prefs.json and the corpus file must stay as it
    // is.
    fs::copy_file(CorpusFolder() / GetParam(), data / "prefs.json");
    const fs::path script = dir.path() / "script.txt";
    std::ofstream(script) << "until_clickable playBtn 10\nclick playBtn\nuntil Playing 10\n"
                             "wait 90\ntap\nwait 30\nstate\n";
    const auto run = test::RunRimblade(
        {"--headless", "--data-dir", data.string(), "--seed", "3", "--script", script.string()},
        dir.path() / "out.txt");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const auto state = test::LastJson(run.out, "state: ");
    ASSERT_TRUE(state) << run.out;
    // Rules out only Prepare, because the throw may already have moved the game on from Playing.
    EXPECT_NE((*state)["gameState"], "Prepare") << *state;
    // Reads the saved store back with the engine's own loader: it must load, and with no entry of
    // a wrong kind.
    const eng::PrefsFile::LoadResult saved = eng::PrefsFile(data).Load();
    EXPECT_EQ(saved.status, eng::PrefsFile::Status::Loaded) << saved.problem;
    EXPECT_TRUE(saved.wrongEntries.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, StoreCorpusRunTest, ::testing::ValuesIn(CorpusFiles()),
                         [](const auto& param) {
                             // Test names may not hold dots or hyphens, so a-b.json becomes ab.
                             // Names must also be unique, so two files may not differ only in
                             // hyphens or after the first dot.
                             std::string name = param.param.substr(0, param.param.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace rimblade
