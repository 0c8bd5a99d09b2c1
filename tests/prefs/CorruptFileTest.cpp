/*
 * Feeds Preferences damaged or mistyped prefs.json files and checks the values it returns, the
 * files it leaves and the lines it logs. The tests write raw bytes into a fresh TempFolder,
 * construct Preferences on it with a LogLines sink, and then inspect all three. A file that is not
 * one JSON object is moved aside whole, while an entry of the wrong type costs only that entry.
 * Type trouble can surface at two moments: during loading, when no getter could use the value, or
 * at the first read with the wrong getter. Checks of the saved file come after a Flush or after
 * the store's scope has closed.
 */
#include <gtest/gtest.h>

#include <climits>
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
    // A std::string rather than a C string, because the binary case contains zero bytes that must
    // reach the file and the later comparison uncut.
    std::string bytes;
};

TEST(CorruptPrefsFile, GivesDefaultsKeepsTheBytesAsideAndLogsOneLine) {
    // Every file that is not one JSON object: the whole file is refused, since no entry of it
    // can be told apart with certainty.
    const BadFile kBadFiles[] = {
        {"empty", ""},
        {"cut off inside an object", R"({"HIGHESTSTATE": 12, "MORVANT_COINS": 3)"},
        {"cut off inside a string", R"({"Tessaro_DAILY_REWARD_TIME": "6384)"},
        {"trailing garbage", R"({"HIGHESTSTATE": 12} x)"},
        {"array", "[1, 2, 3]"},
        {"bare number", "42"},
        {"bare string", R"("HIGHESTSTATE")"},
        {"bare number too large for a double", "1e400"},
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
            // The first cut-off case does hold a legible 3 for this key, so getting 300 shows that
            // nothing is salvaged from a refused file.
            EXPECT_EQ(prefs.GetInt("MORVANT_COINS", 300), 300);
            // Already gone before anything is set: loading moves the bad file instead of copying
            // it, and reading defaults does not create a new one.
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
        // The message has to stay on one line even when the file's own bytes are garbage.
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    }
}

TEST(CorruptPrefsFile, EntryOfTheWrongTypeReadsAsItsDefaultAndKeepsTheRest) {
    struct Case {
        const char* name;
        const char* coins;  // the JSON text stored under "MORVANT_COINS"
        int expected;       // what the balance reads as, -1 being the default
        bool wrong;         // the entry is of the wrong type: logged, copied aside, dropped
    };
    // What counts is the value, not the spelling: 5e2 reads as 500 and 2147483647.0 as INT_MAX,
    // while 2147483648.0 is one past the range and 1.5 is not integral. For duplicates the last
    // one decides, in both directions. A number like 1e400, on which nlohmann's plain parse
    // throws, must still cost no more than its own entry.
    const Case kCases[] = {
        {"integral number with a fraction", "500.0", 500, false},
        {"integral number with an exponent", "5e2", 500, false},
        {"negative zero", "-0.0", 0, false},
        {"largest integer with a fraction", "2147483647.0", INT_MAX, false},
        {"smallest integer with a fraction", "-2147483648.0", INT_MIN, false},
        {"later duplicate of the right type", R"(true, "MORVANT_COINS": 7)", 7, false},
        {"number with a fraction", "1.5", -1, true},
        {"integral number just above the range", "2147483648.0", -1, true},
        {"integer just above the range", "2147483648", -1, true},
        {"integer just below the range", "-2147483649", -1, true},
        {"huge integer", "123456789012345678901234567890", -1, true},
        {"number too large for a double", "1e400", -1, true},
        {"negative number too large for a double", "-1e400", -1, true},
        {"boolean", "true", -1, true},
        {"null", "null", -1, true},
        {"array", "[3]", -1, true},
        {"nested object", R"({"value": 3, "deeper": [{"MORVANT_COINS": 5}]})", -1, true},
        {"later duplicate of the wrong type", R"(7, "MORVANT_COINS": false)", -1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The case text is pasted in unquoted, so it can bring a second key along: the text true,
        // "MORVANT_COINS": 7 gives two entries of that name. The keys placed after it show that
        // loading carries on past a bad entry.
        const std::string bytes = std::string(R"({"HIGHESTSTATE": 12, "MORVANT_COINS": )") +
                                  c.coins + R"(, "xxx": 1, "name": "Ember"})";
        WriteBytes(folder / "prefs.json", bytes);
        LogLines log;
        {
            Preferences prefs(folder.Path(), log.Sink());
            EXPECT_EQ(prefs.GetInt("HIGHESTSTATE"), 12);
            EXPECT_TRUE(prefs.HasKey("xxx"));
            EXPECT_EQ(prefs.GetString("name"), "Ember");
            EXPECT_EQ(prefs.GetInt("MORVANT_COINS", -1), c.expected);
            // A wrong entry is absent altogether, not merely unreadable as an int.
            EXPECT_EQ(prefs.HasKey("MORVANT_COINS"), !c.wrong);
        }
        const std::vector<std::string> lines = log.Lines();
        const nlohmann::json saved = nlohmann::json::parse(ReadBytes(folder / "prefs.json"));
        EXPECT_EQ(saved["HIGHESTSTATE"], 12);
        EXPECT_EQ(saved["name"], "Ember");
        if (c.wrong) {
            // The copy is the whole original file, since prefs.json itself is rewritten without
            // the entry.
            EXPECT_EQ(ReadBytes(folder / "prefs.json.bad-1"), bytes);
            EXPECT_FALSE(saved.contains("MORVANT_COINS"));
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("\"MORVANT_COINS\""), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("prefs.json.bad-1"), std::string::npos) << lines[0];
        } else {
            EXPECT_FALSE(fs::exists(folder / "prefs.json.bad-1"));
            EXPECT_TRUE(lines.empty());
        }
        // The next start finds a clean file: nothing more is logged or copied.
        LogLines again;
        { Preferences prefs(folder.Path(), again.Sink()); }
        EXPECT_TRUE(again.Lines().empty());
        // Looks for bad-2 because the wrong cases already own a bad-1; a second copy would take
        // the next number.
        EXPECT_FALSE(fs::exists(folder / "prefs.json.bad-2"));
    }
}

TEST(CorruptPrefsFile, ManyEntriesOfTheWrongTypeAreNamedUpToALimitAndCounted) {
    TempFolder folder;
    nlohmann::json document = {{"HIGHESTSTATE", 12}};
    for (int i = 0; i < 40; ++i) {
        // 0.5 is not integral, so each of the 40 entries is wrong. None of them is read below, so
        // the log lines come from loading alone.
        document["bad" + std::to_string(i)] = 0.5;
    }
    WriteBytes(folder / "prefs.json", document.dump());
    LogLines log;
    Preferences prefs(folder.Path(), log.Sink());
    EXPECT_EQ(prefs.GetInt("HIGHESTSTATE"), 12);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 40u);
    EXPECT_NE(lines.back().find("more entries"), std::string::npos) << lines.back();
}

TEST(CorruptPrefsFile, KeyReadAsTheOtherTypeIsReportedOnceAndKeptAside) {
    TempFolder folder;
    // Strings and integers are both valid stored types, so loading accepts this file. The mismatch
    // appears only when a getter asks for the other type, and "40" is not converted to a number.
    const std::string bytes = R"({"HIGHESTSTATE": "40", "MORVANT_COINS": 7, "when": 12})";
    WriteBytes(folder / "prefs.json", bytes);
    LogLines log;
    {
        Preferences prefs(folder.Path(), log.Sink());
        EXPECT_EQ(prefs.GetInt("HIGHESTSTATE", 1), 1);
        // The repeated read must add no line: two mismatched keys give two lines, not three.
        EXPECT_EQ(prefs.GetInt("HIGHESTSTATE", 1), 1);
        EXPECT_EQ(prefs.GetString("when", "later"), "later");
        EXPECT_EQ(prefs.GetInt("MORVANT_COINS"), 7);
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("\"HIGHESTSTATE\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("\"when\""), std::string::npos) << lines[1];
        for (const std::string& line : lines) {
            // Both keys name the same copy, so one session sets the file aside once.
            EXPECT_NE(line.find("prefs.json.bad-1"), std::string::npos) << line;
        }
        prefs.SetInt("HIGHESTSTATE", 2);  // the game writes over the value it could not read
        EXPECT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(ReadBytes(folder / "prefs.json.bad-1"), bytes);

    // A value of this session read as the other type leaves no copy; a key read again and
    // again at every start leaves one.
    LogLines again;
    // The 12 under "when" survives being misread, so every start meets it again. prefs.json now
    // differs from bad-1, as HIGHESTSTATE has become 2, and the three starts together add just one
    // more copy.
    for (int start = 0; start < 3; ++start) {
        Preferences prefs(folder.Path(), again.Sink());
        prefs.SetString("fresh", "x");
        EXPECT_EQ(prefs.GetInt("fresh", 3), 3);
        EXPECT_EQ(prefs.GetString("when", "later"), "later");
    }
    EXPECT_TRUE(fs::exists(folder / "prefs.json.bad-2"));
    EXPECT_FALSE(fs::exists(folder / "prefs.json.bad-3"));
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
    // Numbers 1 and 2 are taken and "third" is not JSON, so constructing the store moves the file
    // to the first free number.
    EXPECT_EQ(ReadBytes(folder / "prefs.json.bad-3"), "third");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("prefs.json.bad-3"), std::string::npos) << log.Lines()[0];
}

TEST(CorruptPrefsFile, EmptyObjectIsAValidFreshStore) {
    TempFolder folder;
    // Unlike the zero-byte file in the first test, which is refused, an object without entries is
    // valid.
    WriteBytes(folder / "prefs.json", "{}");
    LogLines log;
    Preferences prefs(folder.Path(), log.Sink());
    EXPECT_FALSE(prefs.HasKey("xxx"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(folder / "prefs.json.bad-1"));
}

}  // namespace
}  // namespace eng
