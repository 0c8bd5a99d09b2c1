// Two games on one data folder at once. Each plays on with the progress it read at its start and
// saves its own whole store; the saves take turns, so the folder always holds one whole state of
// one of them (the later save wins), and neither game fails a save, meets a bad file or crashes,
// not even when one of them is killed in the middle and started again beside the other.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PrefsFile.h"
#include "tests/kill/FolderWatch.h"
#include "tests/kill/GameProcess.h"
#include "tests/kill/PngCheck.h"
#include "tests/support/TempFolder.h"

namespace killtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TwoGamesTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(data_); }

    // `gameSeconds` of play: the game that is killed gets enough to be still playing however fast
    // the frames run.
    std::unique_ptr<GameProcess> Start(const std::string& name, int seed,
                                       const char* gameSeconds = "40") {
        return std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--data-dir", data_.string(), "--seed",
                                     std::to_string(seed), "--autoplay=0.3", "--max-seconds",
                                     gameSeconds},
            work_ / (name + ".out"), work_ / (name + ".err"));
    }

    // Reads what the games put in place until `until` says stop (or 60 s have gone by).
    template <typename Until>
    void Watch(FolderWatch& watch, Until until) {
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (!until() && Clock::now() < giveUp) {
            const auto event = watch.Next(Clock::now() + std::chrono::milliseconds(20));
            if (event && event->kind == FolderEvent::Kind::MovedIn) {
                CheckFile(event->name, "while both ran");
            }
        }
    }

    void CheckFile(const std::string& name, const std::string& when) {
        if (name == "prefs.json") {
            const eng::PrefsFile::LoadResult loaded = eng::PrefsFile(data_).Load();
            EXPECT_EQ(loaded.status, eng::PrefsFile::Status::Loaded)
                << when << ": " << loaded.problem;
            EXPECT_TRUE(loaded.wrongEntries.empty()) << when;
            ++storesRead_;
        } else if (name == "screenshot.png" && fs::exists(data_ / name)) {
            const auto problem = PngProblem(ReadFile(data_ / name));
            EXPECT_FALSE(problem) << when << ": screenshot.png: " << *problem;
        }
    }

    static void ExpectCleanRun(GameProcess& game, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(game.ExitedWith(0)) << game.Describe();
        std::istringstream lines(game.Out());
        for (std::string line; std::getline(lines, line);) {
            EXPECT_FALSE(line.starts_with("log: prefs:") || line.starts_with("error:")) << line;
        }
        EXPECT_EQ(game.Err(), "");
    }

    testsupport::TempFolder work_{"rimblade-two"};
    fs::path data_ = work_ / "data";
    int storesRead_ = 0;
};

TEST_F(TwoGamesTest, NeitherCorruptsTheStoreNorFailsASaveNorCrashes) {
    FolderWatch watch(data_);
    ASSERT_TRUE(watch.watching());
    auto first = Start("first", 1, "100000");
    auto second = Start("second", 2);
    ASSERT_TRUE(first->started() && second->started());

    // The first game is killed in the middle of play and started again beside the second.
    const auto killAt = Clock::now() + std::chrono::milliseconds(1500);
    Watch(watch, [&] { return Clock::now() >= killAt; });
    first->Kill();
    ASSERT_TRUE(first->KilledBySigkill()) << "the first game " << first->Describe() << "\n"
                                          << first->Out() << first->Err();
    auto again = Start("again", 3);
    ASSERT_TRUE(again->started());
    Watch(watch, [&] { return !second->Running() && !again->Running(); });
    second->Wait();
    again->Wait();

    ExpectCleanRun(*second, "second");
    ExpectCleanRun(*again, "restarted first");
    CheckFile("prefs.json", "at the end");
    CheckFile("screenshot.png", "at the end");
    EXPECT_GT(storesRead_, 1);
    // Only the killed game may have left its screenshot's temporary file; the store's is gone.
    const std::set<std::string> allowed = {"prefs.json", "screenshot.png", "screenshot.png.tmp"};
    for (const auto& entry : fs::directory_iterator(data_)) {
        EXPECT_TRUE(allowed.contains(entry.path().filename().string())) << entry.path();
    }
}

}  // namespace
}  // namespace killtest
