#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/Preferences.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::LogLines;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct BadFile {
    const char* name;
    std::string bytes;
};

TEST(CorruptPrefsFile, GivesDefaultsKeepsTheBytesAsideAndLogsOneLine) {
    // Every file the store did not write itself: the whole file is refused, even when some of its
    // keys look fine, since nothing in it can be trusted.
    const BadFile kBadFiles[] = {
        {"empty", ""},
        {"cut off inside an object", R"({"HIGHESTSTATE": 12, "MORVANT_COINS": 3)"},
        {"cut off inside a string", R"({"Tessaro_DAILY_REWARD_TIME": "6384)"},
        {"trailing garbage", R"({"HIGHESTSTATE": 12} x)"},
        {"array", "[1, 2, 3]"},
        {"bare number", "42"},
        {"float value", R"({"MORVANT_COINS": 1.5})"},
        {"integral float value", R"({"MORVANT_COINS": 300.0})"},
        {"nested object", R"({"MORVANT_COINS": {"value": 3}})"},
        {"nested array", R"({"MORVANT_COINS": [3]})"},
        {"boolean value", R"({"MutePreference": true})"},
        {"null value", R"({"MutePreference": null})"},
        {"just above the integer range", R"({"MORVANT_COINS": 2147483648})"},
        {"just below the integer range", R"({"MORVANT_COINS": -2147483649})"},
        {"huge integer", R"({"MORVANT_COINS": 123456789012345678901234567890})"},
        {"good keys beside a bad one", R"({"HIGHESTSTATE": 12, "MORVANT_COINS": 1.5})"},
        {"invalid UTF-8 in a string", "{\"name\": \"\xff\xfe\"}"},
        {"binary garbage", "\x00\x01\xff{\"\x7f\x00"s},
    };
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        TempFolder folder;
        WriteBytes(folder / "prefs.json", bad.bytes);
        LogLines log;
        {
            Preferences prefs(folder.Path(), log.Sink());
            EXPECT_FALSE(prefs.HasKey("HIGHESTSTATE"));
            EXPECT_EQ(prefs.GetInt("MORVANT_COINS", 300), 300);
            EXPECT_FALSE(fs::exists(folder / "prefs.json"));
            prefs.SetInt("HIGHESTSTATE", 1);
            EXPECT_TRUE(prefs.Flush());
        }
        EXPECT_EQ(ReadBytes(folder / "prefs.json.bad-1"), bad.bytes);
        EXPECT_EQ(nlohmann::json::parse(ReadBytes(folder / "prefs.json")),
                  nlohmann::json({{"HIGHESTSTATE", 1}}));
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find((folder / "prefs.json").string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("prefs.json.bad-1"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    }
}

TEST(CorruptPrefsFile, NeverOverwritesAnEarlierAsideFile) {
    TempFolder folder;
    WriteBytes(folder / "prefs.json.bad-1", "first");
    WriteBytes(folder / "prefs.json.bad-2", "second");
    WriteBytes(folder / "prefs.json", "third");
    LogLines log;
    { Preferences prefs(folder.Path(), log.Sink()); }
    EXPECT_EQ(ReadBytes(folder / "prefs.json.bad-1"), "first");
    EXPECT_EQ(ReadBytes(folder / "prefs.json.bad-2"), "second");
    EXPECT_EQ(ReadBytes(folder / "prefs.json.bad-3"), "third");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("prefs.json.bad-3"), std::string::npos) << log.Lines()[0];
}

TEST(CorruptPrefsFile, EmptyObjectIsAValidFreshStore) {
    TempFolder folder;
    WriteBytes(folder / "prefs.json", "{}");
    LogLines log;
    Preferences prefs(folder.Path(), log.Sink());
    EXPECT_FALSE(prefs.HasKey("xxx"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(folder / "prefs.json.bad-1"));
}

}  // namespace
}  // namespace eng
