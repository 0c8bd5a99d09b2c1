/*
 * Runs the preference store against real files: values are set through Preferences, saved to
 * prefs.json in a temporary folder and read back by a second Preferences or straight from the
 * JSON. Flush returns whether the store is safely on disk, and the destructor saves too, so
 * several tests close one instance in a block of its own before opening the next. FileWrites
 * counts the saves, and the collected log shows what was reported, which after a good save must be
 * nothing.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/prefs/PrefsTestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::LogLines;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The folder and the log are fresh for each test. As fixture members they outlive every
// Preferences opened in a test body, which matters because the sink handed out by log_ points back
// at it.
class PreferencesTest : public ::testing::Test {
protected:
    // Each call loads the folder anew, so a test can open a second store to see what really
    // reached the disk.
    Preferences Open() { return Preferences(folder_.Path(), log_.Sink()); }
    // The parser throws on text that is not JSON, and a missing file reads as empty text, so
    // either one fails the test here.
    nlohmann::json FileContents() const {
        return nlohmann::json::parse(ReadBytes(folder_ / "prefs.json"));
    }

    TempFolder folder_;
    LogLines log_;
};

TEST_F(PreferencesTest, ValuesSurviveAReloadAsPlainJson) {
    struct IntCase {
        const char* key;
        int value;
    };
    struct StringCase {
        const char* key;
        const char* value;
    };
    const IntCase ints[] = {{"HIGHESTSTATE", 37},
                            {"MORVANT_COINS", 0},
                            {"low", INT_MIN},
                            {"high", INT_MAX},
                            {"neg", -1}};
    // A string of digits must stay a string, an empty one must differ from an absent key, and the
    // quotes, backslashes and control characters only survive if they are escaped on the way out
    // and back.
    const StringCase strings[] = {
        {"Tessaro_DAILY_REWARD_TIME", "638412345678901234"},
        {"empty", ""},
        {"quotes", "say \"hi\" \\ back\\slash / slash"},
        {"control", "line\nbreak\ttab\x01"},
        {"unicode", "ナイフ • Messer 🗡"},
        {"ключ", "ümlaut"},
    };
    {
        Preferences prefs = Open();
        for (const auto& c : ints) {
            prefs.SetInt(c.key, c.value);
        }
        for (const auto& c : strings) {
            prefs.SetString(c.key, c.value);
        }
    }  // the destructor saves without an explicit flush

    Preferences reloaded = Open();
    for (const auto& c : ints) {
        // The fallback 12345 is none of the stored values, so a lost key cannot pass for a saved
        // one.
        EXPECT_EQ(reloaded.GetInt(c.key, 12345), c.value) << c.key;
    }
    for (const auto& c : strings) {
        EXPECT_EQ(reloaded.GetString(c.key, "fallback"), c.value) << c.key;
    }
    const nlohmann::json file = FileContents();
    ASSERT_TRUE(file.is_object());
    // The exact count shows that the file holds the stored keys and no entries of the store's own.
    EXPECT_EQ(file.size(), std::size(ints) + std::size(strings));
    EXPECT_TRUE(file["high"].is_number_integer());
    EXPECT_TRUE(file["Tessaro_DAILY_REWARD_TIME"].is_string());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferencesTest, KeysHoldOneTypeAndDeletionsPersist) {
    {
        Preferences prefs = Open();
        EXPECT_FALSE(prefs.HasKey("xxx"));
        EXPECT_EQ(prefs.GetInt("MORVANT_COINS", 300), 300);
        prefs.SetInt("xxx", 1);
        prefs.SetString("MutePreference", "1");
        // A key read as the other type gives the fallback; a write of the other type replaces it.
        EXPECT_EQ(prefs.GetInt("MutePreference", 7), 7);
        EXPECT_EQ(prefs.GetString("xxx", "none"), "none");
        prefs.SetInt("MutePreference", 1);
        EXPECT_EQ(prefs.GetInt("MutePreference", 7), 1);
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        // Deleting a key that was never set is allowed and does nothing.
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("gone"));
        ASSERT_TRUE(prefs.Flush());
    }
    {
        Preferences prefs = Open();
        EXPECT_TRUE(prefs.HasKey("xxx"));
        EXPECT_FALSE(prefs.HasKey("gone"));
        EXPECT_EQ(prefs.GetInt("MutePreference", 7), 1);
        // An emptied store is still saved, as {}: the old file must be replaced, or the deleted
        // keys would return at the next load.
        prefs.DeleteAll();
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(FileContents(), nlohmann::json::object());
    EXPECT_FALSE(Open().HasKey("xxx"));
}

TEST_F(PreferencesTest, SnapshotListsEveryKeyWithItsTypeAndIsACopy) {
    Preferences prefs = Open();
    prefs.SetInt("MORVANT_COINS", 300);
    // An empty string is still an entry, so the snapshot must list it, unlike the deleted key
    // below.
    prefs.SetString("Tessaro_DAILY_REWARD_TIME", "");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    PrefsStore snapshot = prefs.Snapshot();
    const PrefsStore expected{{"MORVANT_COINS", 300}, {"Tessaro_DAILY_REWARD_TIME", std::string()}};
    EXPECT_EQ(snapshot, expected);
    // Later writes do not reach a snapshot already taken.
    prefs.SetInt("MORVANT_COINS", 5);
    EXPECT_EQ(snapshot.at("MORVANT_COINS"), PrefsValue(300));
}

TEST_F(PreferencesTest, StringThatIsNotUtf8IsSavedWithReplacementCharacters) {
    {
        Preferences prefs = Open();
        // The byte 0xFF never occurs in UTF-8, and the JSON library's dump throws on it by
        // default. The save has to put U+FFFD (EF BF BD) in its place, so that one bad string does
        // not keep the other keys from being saved.
        prefs.SetString("name", "knife\xff");
        prefs.SetInt("MORVANT_COINS", 12);
        EXPECT_TRUE(prefs.Flush());
    }
    Preferences reloaded = Open();
    EXPECT_EQ(reloaded.GetString("name"), "knife\xEF\xBF\xBD");
    EXPECT_EQ(reloaded.GetInt("MORVANT_COINS"), 12);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferencesTest, ABatchOfWritesReachesTheDiskInOneSave) {
    Preferences prefs = Open();
    prefs.SetInt("MORVANT_COINS", 500);
    ASSERT_TRUE(prefs.Flush());
    // Counted after a flush, so the save of the 500 is already included and cannot blur the
    // difference measured below.
    const std::uint64_t before = prefs.FileWrites();
    {
        // The 2000 writes inside this scope must not be saved one by one. The batch ends before
        // the flush, which then accounts for a single save holding the last values, 500 - 1000 =
        // -500 and "1000".
        Preferences::Batch batch(prefs);
        for (int i = 1; i <= 1000; ++i) {
            prefs.SetInt("MORVANT_COINS", 500 - i);
            prefs.SetString("last", std::to_string(i));
        }
    }
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.FileWrites(), before + 1);
    EXPECT_EQ(FileContents()["MORVANT_COINS"], -500);

    // Writing what is already stored changes nothing and saves nothing.
    prefs.SetInt("MORVANT_COINS", -500);
    prefs.SetString("last", "1000");
    prefs.DeleteKey("absent");
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.FileWrites(), before + 1);
}

TEST_F(PreferencesTest, LeftoverTempFileOfACutSaveIsIgnoredAndRemoved) {
    struct Case {
        const char* name;
        std::optional<std::string> prefs;  // prefs.json before the start, if any
        int expected;
    };
    const Case cases[] = {
        {"beside an older complete file", R"({"HIGHESTSTATE": 4})", 4},
        {"before the first save finished", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.prefs) {
            WriteBytes(folder / "prefs.json", *c.prefs);
        }
        // Cut off in the middle of a key, after an entry that looks whole. Reading 9 would show
        // that the leftover was used; the right answers are 4 from the finished file or the
        // fallback 1 when there is none.
        WriteBytes(folder / "prefs.json.tmp", R"({"HIGHESTSTATE": 9, "MORV)");
        LogLines log;
        Preferences prefs(folder.Path(), log.Sink());
        EXPECT_EQ(prefs.GetInt("HIGHESTSTATE", 1), c.expected);
        // Nothing was set or flushed, so it is the start itself that has to clear the leftover
        // away.
        EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFileLogsOnceAndIsRetried) {
    WriteBytes(folder_ / "prefs.json", R"({"MORVANT_COINS": 7})");
    // A non-empty folder where the temporary file goes makes every save fail.
    fs::create_directories(folder_ / "prefs.json.tmp" / "blocker");
    Preferences prefs = Open();
    prefs.SetInt("MORVANT_COINS", 8);
    EXPECT_FALSE(prefs.Flush());
    prefs.SetInt("MORVANT_COINS", 9);
    EXPECT_FALSE(prefs.Flush());
    // A failed save loses nothing in memory: the store holds 9 while the file still has 7. Two
    // failures in a row leave only one log line, so a lasting fault does not flood the log.
    EXPECT_EQ(prefs.GetInt("MORVANT_COINS"), 9);
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json"), R"({"MORVANT_COINS": 7})");
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("could not save"), std::string::npos) << log_.Lines()[0];

    fs::remove_all(folder_ / "prefs.json.tmp");
    EXPECT_TRUE(prefs.Flush());  // no new change needed: the flush tries again
    EXPECT_EQ(FileContents()["MORVANT_COINS"], 9);
    EXPECT_EQ(log_.Lines().size(), 1u);
}

TEST_F(PreferencesTest, SaverNeverWritesAFileItsLoaderRefuses) {
    // A compact file just under the load limit, which the indented form would take past it.
    constexpr int kEntries = 64;
    nlohmann::json document = {{"K", 0}};
    // The document so far is {"K":0}, 7 bytes, and 16 more are held back. Each entry below costs
    // its key, its value and 6 bytes for the comma, the colon and four quotes, so it takes exactly
    // room / 64 bytes and the compact text ends at least 16 bytes under the limit. Indenting by
    // two adds 4 bytes to each of the 65 entries, which is more than the slack left.
    const std::size_t room = PrefsFile::kMaxFileSize - document.dump().size() - 16;
    for (int i = 0; i < kEntries; ++i) {
        // Starting at 10 gives K10 to K73: keys of equal length, none of which clashes with "K".
        const std::string key = "K" + std::to_string(i + 10);
        document[key] = std::string(room / kEntries - key.size() - 6, 'a');
    }
    ASSERT_LE(document.dump().size(), PrefsFile::kMaxFileSize);
    ASSERT_GT(document.dump(2).size(), PrefsFile::kMaxFileSize);
    WriteBytes(folder_ / "prefs.json", document.dump());
    {
        Preferences prefs = Open();
        ASSERT_EQ(prefs.GetInt("K", -1), 0);
        // In compact form this adds 18 bytes, taken from the 16 held back and what the division by
        // 64 left over. The save has to use a tighter layout than the two-space indent to stay
        // loadable.
        prefs.SetInt("HIGHESTSTATE", 40);
        EXPECT_TRUE(prefs.Flush());
    }
    EXPECT_LE(fs::file_size(folder_ / "prefs.json"), PrefsFile::kMaxFileSize);
    {
        Preferences reloaded = Open();
        EXPECT_EQ(reloaded.GetInt("HIGHESTSTATE"), 40);
        EXPECT_EQ(reloaded.Snapshot().size(), document.size() + 1);
    }
    EXPECT_TRUE(log_.Lines().empty());

    // A store that cannot fit at all is not saved; the file on disk stays as it was.
    const std::string before = ReadBytes(folder_ / "prefs.json");
    Preferences prefs = Open();
    // The value alone fills the limit before its key and quotes are counted, so no layout can make
    // it fit.
    prefs.SetString("huge", std::string(PrefsFile::kMaxFileSize, 'x'));
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json"), before);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("could not save"), std::string::npos) << log_.Lines()[0];
    prefs.DeleteKey("huge");
    EXPECT_TRUE(prefs.Flush());
    // Opened while the first store is still alive, so the value must come from the disk: saving
    // works again once the huge entry is gone.
    EXPECT_EQ(Open().GetInt("HIGHESTSTATE"), 40);
}

// The browser keeps its files in memory only: its lasting copy is the mirror's text, which must
// hold every change by the time the call returns and load back as the same store.
TEST_F(PreferencesTest, MirrorHoldsEveryChangeBeforeTheCallReturns) {
    WriteBytes(folder_ / "prefs.json", R"({"MORVANT_COINS": 40, "HIGHESTSTATE": "high"})");
    Preferences prefs = Open();
    std::vector<std::string> texts;
    prefs.SetMirror([&texts](const std::string& text) { texts.push_back(text); });
    // Loads a mirrored text as the prefs.json of a separate folder, so it passes through the same
    // loader as a real file and the test's own folder is left alone.
    const auto loadsAs = [this](const std::string& text) {
        TempFolder other;
        WriteBytes(other / "prefs.json", text);
        return Preferences(other.Path(), log_.Sink()).Snapshot();
    };
    // Run in order on one store. The file gives two keys, the second change adds a third, the
    // third and fourth each drop one, and DeleteAll removes the last, so each step really changes
    // something.
    const std::function<void()> changes[] = {
        [&] { prefs.SetInt("MORVANT_COINS", 55); },
        [&] { prefs.SetString("Tessaro_DAILY_REWARD_TIME", "638412345678901234"); },
        [&] { prefs.DeleteKey("MORVANT_COINS"); },
        // A value of the file read as the other type leaves the store: that is a change too.
        [&] { EXPECT_EQ(prefs.GetInt("HIGHESTSTATE", 1), 1); },
        [&] { prefs.DeleteAll(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        // No flush comes before this check: exactly one new text must be there as soon as the call
        // returns.
        ASSERT_EQ(texts.size(), i + 1) << "change " << i;
        EXPECT_EQ(loadsAs(texts.back()), prefs.Snapshot()) << "change " << i;
    }
    // Writes that change nothing are not mirrored.
    prefs.DeleteKey("never there");
    prefs.DeleteAll();
    EXPECT_EQ(texts.size(), std::size(changes));
}

}  // namespace
}  // namespace eng
