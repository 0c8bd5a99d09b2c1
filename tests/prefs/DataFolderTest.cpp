/*
 * Checks how the game's data folder is chosen and created. Where the environment matters, its
 * variables come from a map instead of the process, so a case sees exactly what it lists.
 * DefaultPath is asked for the path alone, while Open runs against temporary folders, where the
 * result must also exist as a directory. A Result tests true and carries the path on success; on
 * failure it tests false and its error text is searched.
 */
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/prefs/PrefsTestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

// The map is moved into the returned lambda, so the lookup owns its variables and can outlive this
// call. A name missing from the map gives nullopt, while one mapped to "" gives an empty string,
// which keeps unset and empty apart.
DataFolder::Environment EnvironmentOf(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

TEST(DataFolder, DefaultIsTheUsersDataFolderForTheGame) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset: "data" with HOME "/home/p" must give a
    // path under /home/p/.local/share, not one that depends on the working directory.
    const Case cases[] = {
        {"XDG_DATA_HOME first",
         {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}},
         "/data/Tessaro/Rimblade"},
        {"HOME without XDG_DATA_HOME",
         {{"HOME", "/home/p"}},
         "/home/p/.local/share/Tessaro/Rimblade"},
        {"empty XDG_DATA_HOME",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/Tessaro/Rimblade"},
        {"relative XDG_DATA_HOME",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/Tessaro/Rimblade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolder::Result result = DataFolder::DefaultPath(EnvironmentOf(c.variables));
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(result.path, fs::path(c.expected));
    }
}

TEST(DataFolder, WithoutAHomeTheErrorPointsAtTheOverride) {
    const DataFolder::Result result = DataFolder::Open(std::nullopt, EnvironmentOf({}));
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
}

TEST(DataFolder, IsCreatedWhenMissing) {
    TempFolder temp;
    const auto environment = EnvironmentOf({{"XDG_DATA_HOME", (temp / "xdg").string()}});

    const DataFolder::Result byDefault = DataFolder::Open(std::nullopt, environment);
    ASSERT_TRUE(byDefault) << byDefault.error;
    EXPECT_EQ(byDefault.path, temp / "xdg" / "Tessaro" / "Rimblade");
    EXPECT_TRUE(fs::is_directory(byDefault.path));

    // The override wins although XDG_DATA_HOME is set, and it is used as given, with no
    // Tessaro/Rimblade added below it.
    const DataFolder::Result overridden = DataFolder::Open(temp / "given" / "deeper", environment);
    ASSERT_TRUE(overridden) << overridden.error;
    EXPECT_EQ(overridden.path, temp / "given" / "deeper");
    EXPECT_TRUE(fs::is_directory(overridden.path));

    // An existing folder is simply used.
    EXPECT_TRUE(DataFolder::Open(temp / "given" / "deeper", environment));
}

TEST(DataFolder, FolderThatCannotBeMadeIsAClearError) {
    TempFolder temp;
    WriteBytes(temp / "file", "not a folder");
    // The first path is itself a regular file, the second has one as its parent, so neither can
    // become a directory.
    const fs::path cases[] = {temp / "file", temp / "file" / "below"};
    for (const fs::path& path : cases) {
        SCOPED_TRACE(path.string());
        const DataFolder::Result result = DataFolder::Open(path);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace eng
