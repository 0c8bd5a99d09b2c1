// games.json: the maker's other games behind the game-over form's two buttons. A name that
// cannot stand under a button gives way to a plain one and says why; a store page that is no
// store page stops the start, as any content error does.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/ConfigError.h"
#include "scenes/OtherGamesConfig.h"
#include "tests/content/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace contenttest {
namespace {

using nlohmann::json;
using scenes::OtherGamesConfig;

constexpr const char* kCycleUrl = "https://play.google.com/store/apps/details?id=com.tessaro.cycle";
constexpr const char* kColorUrl = "https://play.google.com/store/apps/details?id=com.tessaro.color";

class OtherGamesConfigTest : public ::testing::Test {
protected:
    // Each test starts from its own copy of these two valid entries, so a change made in one test
    // does not reach the next. Inside a test, changes stay from one Load() to the next until they
    // are overwritten.
    json games = {{"cycleAd", {{"name", "CYCLE RUSH"}, {"url", kCycleUrl}}},
                  {"colorAd", {{"name", "COLOR DROP"}, {"url", kColorUrl}}}};

    OtherGamesConfig Load() const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it. A named stream could still hold the text in its
        // buffer.
        std::ofstream(folder.Path() / "games.json") << games.dump(2);
        return OtherGamesConfig::Load(folder.Path(), ShippedFolder());
    }
    std::string File() const { return (folder.Path() / "games.json").string(); }

    testsupport::TempFolder folder{"rimblade-games"};
};

TEST_F(OtherGamesConfigTest, TheShippedGamesHaveNamesAndStorePages) {
    const OtherGamesConfig shipped = OtherGamesConfig::Load(ShippedFolder(), ShippedFolder());
    EXPECT_TRUE(shipped.notes.empty());
    for (const OtherGamesConfig::Game& game : {shipped.cycle, shipped.color}) {
        EXPECT_FALSE(game.name.empty());
        EXPECT_NE(game.name, OtherGamesConfig::kFallbackName);
        EXPECT_TRUE(game.url.starts_with("https://play.google.com/store/apps/details?id="))
            << game.url;
    }
    // A folder without the file reads the shipped one.
    const OtherGamesConfig fallback = OtherGamesConfig::Load(folder.Path(), ShippedFolder());
    // Nothing has called the fixture's Load() in this test, so the temporary folder holds no
    // games.json. The name of one game and the page of the other show that both entries came from
    // the shipped folder.
    EXPECT_EQ(fallback.cycle.name, shipped.cycle.name);
    EXPECT_EQ(fallback.color.url, shipped.color.url);
}

// Whatever stands in a name, the button keeps a readable one and the log tells what was wrong;
// the other game and the store pages are untouched.
TEST_F(OtherGamesConfigTest, ANameThatCannotStandUnderItsButtonGivesWayToAPlainOne) {
    struct Case {
        const char* name;
        json value;  // null: the member is left out
        const char* shown;
        const char* problem;  // empty: no note
    };
    // Sixteen characters is the longest name that passes: the second case has 8 letters, a space
    // and 7 letters, while the too long one has 17 letters. The tag (12 characters) and the line
    // break (10) fit that limit, so only the character rule can turn them down.
    const Case cases[] = {
        {"a name", "Blade Storm", "Blade Storm", ""},
        {"sixteen characters", "ABCDEFGH IJKLMNO", "ABCDEFGH IJKLMNO", ""},
        {"missing", nullptr, "MORE GAMES", "name is missing"},
        {"a number", 42, "MORE GAMES", "name must be a text"},
        {"empty", "", "MORE GAMES", "name is empty"},
        {"spaces only", "   ", "MORE GAMES", "name is empty"},
        {"too long", "ABCDEFGHIJKLMNOPQ", "MORE GAMES", "name is longer than 16 characters"},
        {"a tag", "<b>CYCLE</b>", "MORE GAMES",
         "name may hold only letters, digits, spaces and - ' & ! ."},
        {"a line break", "CYCLE\nRUSH", "MORE GAMES",
         "name may hold only letters, digits, spaces and - ' & ! ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value.is_null()) {
            games["cycleAd"].erase("name");
        } else {
            // Assigning through the key also puts back the name that the "missing" case erased, so
            // the cases do not depend on their order.
            games["cycleAd"]["name"] = c.value;
        }
        const OtherGamesConfig config = Load();
        EXPECT_EQ(config.cycle.name, c.shown);
        EXPECT_EQ(config.cycle.url, kCycleUrl);
        EXPECT_EQ(config.color.name, "COLOR DROP");
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(config.notes.empty());
        } else {
            // A fatal check, because front() on an empty list is undefined.
            ASSERT_EQ(config.notes.size(), 1u);
            EXPECT_EQ(config.notes.front(),
                      File() + ": cycleAd: " + c.problem + "; the button reads \"MORE GAMES\"");
        }
    }
}

// The addresses each break one part of the accepted form: the scheme, an empty id, an id part that
// is empty or starts with a digit, an extra parameter, a space in the id or host, an empty host,
// or another path.
TEST_F(OtherGamesConfigTest, AStorePageThatIsNoStorePageIsRefused) {
    const char* const bad[] = {
        "http://play.google.com/store/apps/details?id=com.tessaro.cycle",
        "https://play.google.com/store/apps/details?id=",
        "https://play.google.com/store/apps/details?id=1com.tessaro",
        "https://play.google.com/store/apps/details?id=com..cycle",
        "https://play.google.com/store/apps/details?id=com.tessaro.",
        "https://play.google.com/store/apps/details?id=com.tessaro.cycle&x=<script>",
        "https://play.google.com/store/apps/details?id=com tessaro",
        "https://play google.com/store/apps/details?id=com.tessaro.cycle",
        "https:///store/apps/details?id=com.tessaro.cycle",
        "https://play.google.com/store/apps/other?id=com.tessaro.cycle",
    };
    for (const char* url : bad) {
        SCOPED_TRACE(url);
        // Only the page changes and the name stays valid, so a refusal can come from the address
        // alone.
        games["colorAd"]["url"] = url;
        try {
            Load();
            // Reached only when Load() returned without throwing.
            ADD_FAILURE() << "loaded";
        } catch (const scenes::ConfigError& e) {
            EXPECT_EQ(e.entry(), "colorAd");
            EXPECT_NE(std::string(e.what()).find("url must be a store page"), std::string::npos)
                << e.what();
        }
    }
    games["colorAd"]["url"] = 7;
    EXPECT_THROW(Load(), scenes::ConfigError);
    // Replaces the whole entry, including the 7 set above, so the extra member is the only thing
    // left to refuse.
    games["colorAd"] = {{"name", "COLOR DROP"}, {"url", kColorUrl}, {"price", 1}};
    EXPECT_THROW(Load(), scenes::ConfigError);
    // The file is there but lacks one game: that is an error, and the entry is not filled in from
    // the shipped folder.
    games.erase("colorAd");
    EXPECT_THROW(Load(), scenes::ConfigError);
}

}  // namespace
}  // namespace contenttest
