// Two games on one data folder: while one holds the folder to save, the other's save and its
// start wait their turn, so neither truncates, renames or removes a temporary file the other is
// still writing.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/prefs/Preferences.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::LogLines;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The other game, in the middle of a save: it holds the folder until told to let go.
class OtherGameSaving {
public:
    explicit OtherGameSaving(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
    }
    ~OtherGameSaving() { LetGo(); }
    OtherGameSaving(const OtherGameSaving&) = delete;
    OtherGameSaving& operator=(const OtherGameSaving&) = delete;

    bool held() const { return held_; }
    void LetGo() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
    bool held_ = false;
};

// Long enough for a save that does not wait to have happened.
constexpr std::chrono::milliseconds kAWhile(300);

TEST(SharedDataFolder, ASaveWaitsUntilTheOtherGameHasSaved) {
    TempFolder folder;
    LogLines log;
    Preferences prefs(folder.Path(), log.Sink());
    OtherGameSaving other(folder.Path());
    ASSERT_TRUE(other.held());
    const std::string theirs = "{\"HIGHESTSTATE\": 9}";
    WriteBytes(folder / "prefs.json.tmp", theirs);  // the other game's file, half-way

    std::atomic<bool> flushed = false;
    std::thread saver([&] {
        prefs.SetInt("HIGHESTSTATE", 4);
        flushed = prefs.Flush();
    });
    std::this_thread::sleep_for(kAWhile);
    EXPECT_FALSE(flushed) << "saved while the other game held the folder";
    EXPECT_EQ(ReadBytes(folder / "prefs.json.tmp"), theirs);
    EXPECT_FALSE(fs::exists(folder / "prefs.json"));
    other.LetGo();
    saver.join();

    EXPECT_TRUE(flushed);
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(folder / "prefs.json")),
              nlohmann::json({{"HIGHESTSTATE", 4}}));
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SharedDataFolder, AStartLeavesTheOtherGamesTemporaryFileUntilItsSaveIsDone) {
    TempFolder folder;
    WriteBytes(folder / "prefs.json", "{\"HIGHESTSTATE\": 3}");
    OtherGameSaving other(folder.Path());
    ASSERT_TRUE(other.held());
    WriteBytes(folder / "prefs.json.tmp", "{\"HIGHESTSTATE\": 9}");

    std::atomic<bool> started = false;
    std::thread starter([&] {
        LogLines log;
        Preferences prefs(folder.Path(), log.Sink());
        started = true;
        EXPECT_EQ(prefs.GetInt("HIGHESTSTATE"), 9) << "the other game's save is not read";
        EXPECT_TRUE(log.Lines().empty());
    });
    std::this_thread::sleep_for(kAWhile);
    EXPECT_FALSE(started) << "started while the other game held the folder";
    EXPECT_TRUE(fs::exists(folder / "prefs.json.tmp")) << "the other game's file was removed";
    // The other game's save completes: its file in place, then the hold let go.
    fs::rename(folder / "prefs.json.tmp", folder / "prefs.json");
    other.LetGo();
    starter.join();
    EXPECT_TRUE(started);
}

}  // namespace
}  // namespace eng
