// The hand-made bad store files of tests/corpus/store (also the store fuzzer's seeds), each
// loaded as the game's prefs.json: a file that is no JSON object is moved aside whole with one
// line naming why, and the store starts empty; in one that is, every entry of the wrong kind is
// named in the log and left out, the file as it was is kept aside, and everything else is kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::LogLines;
using test::ReadBytes;
using test::TempFolder;

fs::path CorpusFolder() {
    return fs::path(RIMBLADE_SOURCE_DIR) / "tests" / "corpus" / "store";
}

struct CorpusFile {
    const char* file;
    const char* refusal;  // why the whole file is refused; null when it loads
    std::vector<std::pair<const char*, int>> kept;  // GetInt(key, -1) after the load
    std::vector<const char*> leftOut;               // entries of the wrong kind, each logged
};

void PrintTo(const CorpusFile& c, std::ostream* os) {
    *os << c.file;
}

const CorpusFile kCorpus[] = {
    {"truncated.json", "is not valid JSON", {}, {}},
    {"empty.json", "is empty", {}, {}},
    {"array.json", "does not hold a JSON object", {}, {}},
    {"trailing-garbage.json", "is not valid JSON", {}, {}},
    {"invalid-utf8.json", "is not valid JSON", {}, {}},
    {"binary-garbage.json", "is not valid JSON", {}, {}},
    {"many-overflowing-numbers.json", "is not valid JSON", {}, {}},
    {"wrong-types.json",
     nullptr,
     {{"xxx", 1}},
     {"MORVANT_COINS", "MutePreference", "MusicPreference", "STATE_SAVED_POINT"}},
    {"huge-numbers.json",
     nullptr,
     {{"xxx", 1}},
     {"HIGHESTSTATE", "MORVANT_COINS", "STATE_SAVED_POINT"}},
    {"exponent-1e400.json",
     nullptr,
     {{"HIGHESTSTATE", 7}, {"xxx", 1}},
     {"MORVANT_COINS", "BOSS_SAVED_STATE"}},
    {"fractions.json",
     nullptr,
     {{"HIGHESTSTATE", 7}, {"STATE_SAVED_POINT", 5}, {"xxx", 1}},
     {"MORVANT_COINS"}},
    {"negative-counts.json",
     nullptr,
     {{"MORVANT_COINS", -2147483647 - 1},
      {"HIGHESTSTATE", -5},
      {"STATE_SAVED_POINT", -3},
      {"BOSS_SAVED_STATE", -7}},
     {}},
    {"enormous-counts.json",
     nullptr,
     {{"MORVANT_COINS", 2147483647},
      {"HIGHESTSTATE", 2147483647},
      {"STATE_SAVED_POINT", 2147483647},
      {"BOSS_SAVED_STATE", -2147483647 - 1}},
     {}},
    {"odd-reward-and-knife.json",
     nullptr,
     {{"Tessaro_DAILY_REWARD_UNPAID", -40}, {"MORVANT_CURRENT_CHARACTER", 99999}},
     {}},
    {"deeply-nested.json", nullptr, {{"HIGHESTSTATE", 4}}, {"deep"}},
    {"duplicate-keys.json", nullptr, {{"HIGHESTSTATE", 9}}, {"MORVANT_COINS"}},
};

class StoreCorpusTest : public ::testing::TestWithParam<CorpusFile> {
protected:
    StoreCorpusTest() { fs::copy_file(CorpusFolder() / GetParam().file, folder_ / "prefs.json"); }

    TempFolder folder_;
    std::string bytes_ = ReadBytes(CorpusFolder() / GetParam().file);
};

TEST_P(StoreCorpusTest, KeepsWhatItCanLogsTheRestAndKeepsTheFileAside) {
    const CorpusFile& c = GetParam();
    LogLines log;
    {
        Preferences prefs(folder_.Path(), log.Sink());
        for (const auto& [key, value] : c.kept) {
            EXPECT_EQ(prefs.GetInt(key, -1), value) << key;
        }
        for (const char* key : c.leftOut) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
        }
        if (c.refusal != nullptr) {
            EXPECT_TRUE(prefs.Snapshot().empty());
        }
        EXPECT_TRUE(prefs.Flush());
    }
    const std::vector<std::string> lines = log.Lines();
    // The player's file is never lost: kept aside as it was whenever anything of it is dropped.
    if (c.refusal != nullptr || !c.leftOut.empty()) {
        EXPECT_EQ(ReadBytes(folder_ / "prefs.json.bad-1"), bytes_);
    } else {
        EXPECT_FALSE(fs::exists(folder_ / "prefs.json.bad-1"));
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
    if (c.refusal != nullptr) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("prefs.json.bad-1"), std::string::npos) << lines[0];
        return;
    }
    ASSERT_EQ(lines.size(), c.leftOut.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string quoted = std::string("\"") + c.leftOut[i] + "\"";
        EXPECT_NE(lines[i].find(quoted), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find("neither an integer nor a string"), std::string::npos) << lines[i];
    }
    // The next start reads a clean file and logs nothing.
    LogLines again;
    Preferences reread(folder_.Path(), again.Sink());
    for (const auto& [key, value] : c.kept) {
        EXPECT_EQ(reread.GetInt(key, -1), value) << key;
    }
    EXPECT_TRUE(again.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, StoreCorpusTest, ::testing::ValuesIn(kCorpus),
                         [](const auto& param) {
                             std::string name = param.param.file;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Every file of the corpus has its row above, so none goes unchecked.
TEST(StoreCorpus, EveryFileIsChecked) {
    std::set<std::string> checked;
    for (const CorpusFile& c : kCorpus) {
        checked.insert(c.file);
    }
    for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
        EXPECT_TRUE(checked.contains(entry.path().filename().string())) << entry.path();
    }
}

}  // namespace
}  // namespace eng
