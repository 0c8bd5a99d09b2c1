// The player's data folder in a state the game cannot write as it wants: read-only, or a folder
// where prefs.json or screenshot.png should be. The game plays on all the same (knives thrown,
// runs failed and restarted), says once what it could not do, and keeps what the folder held.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/RunRimblade.h"

namespace rimblade {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStore = "{\"HIGHESTSTATE\": 3, \"MORVANT_COINS\": 320, \"xxx\": 1}\n";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Fault {
    const char* name;
    std::function<void(const fs::path& data)> make;
    bool readOnly;     // the game runs without the right to write into the folder
    const char* line;  // the one log line that tells what could not be done
    std::function<void(const fs::path& data)> kept;  // what the folder still holds afterwards
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

const Fault kFaults[] = {
    {"ReadOnlyFolder", [](const fs::path& data) { std::ofstream(data / "prefs.json") << kStore; },
     true, "log: prefs: could not save",
     [](const fs::path& data) {
         EXPECT_EQ(ReadFile(data / "prefs.json"), kStore);
         EXPECT_FALSE(fs::exists(data / "screenshot.png"));
         EXPECT_FALSE(fs::exists(data / "prefs.json.tmp"));
     }},
    {"FolderInPlaceOfTheStore",
     [](const fs::path& data) { fs::create_directories(data / "prefs.json" / "inside"); }, false,
     "(Is a directory); starting from defaults, the old file is kept as",
     [](const fs::path& data) {
         EXPECT_TRUE(fs::is_directory(data / "prefs.json.bad-1" / "inside"));
         EXPECT_TRUE(fs::is_regular_file(data / "prefs.json"));
     }},
    {"FolderInPlaceOfTheScreenshot",
     [](const fs::path& data) {
         std::ofstream(data / "prefs.json") << kStore;
         fs::create_directories(data / "screenshot.png" / "inside");
     },
     false, "log: No screenshot to show: ",
     [](const fs::path& data) {
         EXPECT_TRUE(fs::is_directory(data / "screenshot.png" / "inside"));
         EXPECT_FALSE(fs::exists(data / "screenshot.png.tmp"));
     }},
};

// The game and its content copied where the user "nobody" reaches them: the build may sit
// in a folder only its owner can enter. Gives the copied executable; `env` gains the folders.
fs::path CopyGameWithinReach(const fs::path& to, std::vector<std::string>& env) {
    const auto copyFolder = [&](const fs::path& from, const char* name) {
        fs::copy(from, to / name, fs::copy_options::recursive);
    };
    copyFolder(fs::path(RIMBLADE_SOURCE_DIR) / "assets" / "config", "config");
    copyFolder(RIMBLADE_TEST_ART_DIR, "art");
    copyFolder(RIMBLADE_TEST_SOUND_DIR, "sounds");
    fs::copy_file(RIMBLADE_EXE, to / "rimblade");
    for (const char* name : {"config", "art", "sounds"}) {
        const std::string key = std::string(name) == "config" ? "RIMBLADE_CONFIG_DIR"
                                : std::string(name) == "art"  ? "RIMBLADE_ART_DIR"
                                                              : "RIMBLADE_SOUND_DIR";
        env.push_back(key + "=" + (to / name).string());
    }
    return to / "rimblade";
}

// Runs the bot throwing blind, so runs fail and restart. As root, whom no folder's permissions
// stop, a read-only folder is tried as the user "nobody" (through setpriv).
test::RunResult PlayBlind(const fs::path& data, const fs::path& out, bool asNobody) {
    std::vector<std::string> argv;
    std::vector<std::string> env = testsupport::EnvironmentAfter({});
    if (asNobody) {
        argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                CopyGameWithinReach(data.parent_path(), env).string()};
    } else {
        argv = {RIMBLADE_EXE};
    }
    for (const char* arg : {"--headless", "--data-dir"}) {
        argv.emplace_back(arg);
    }
    argv.push_back(data.string());
    for (const char* arg : {"--seed", "5", "--autoplay=1", "--max-seconds", "30"}) {
        argv.emplace_back(arg);
    }
    return test::RunProgram(argv, env, out);
}

class DataFolderFaultsTest : public ::testing::TestWithParam<Fault> {};

TEST_P(DataFolderFaultsTest, TheGamePlaysOnSaysWhatItCouldNotDoAndKeepsTheFolder) {
    const Fault& fault = GetParam();
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    fault.make(data);
    if (fault.readOnly) {
        fs::permissions(dir.path(), fs::perms::all);  // the unprivileged user reaches the folder
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) != 0) {
            GTEST_SKIP() << "running as root without setpriv to drop the rights";
        }
    }
    const bool asNobody = fault.readOnly && ::geteuid() == 0;
    const test::RunResult run = PlayBlind(data, dir.path() / "out.txt", asNobody);
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_FALSE(test::LinesWith(run.out, "level: ").empty()) << run.out;
    EXPECT_NE(run.out.find("result=failed"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(fault.line), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
    fault.kept(data);
}

INSTANTIATE_TEST_SUITE_P(Faults, DataFolderFaultsTest, ::testing::ValuesIn(kFaults),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rimblade
