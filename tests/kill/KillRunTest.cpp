// The whole game killed without warning, again and again, on one data folder. The bot plays in a
// child process, which is sent SIGKILL after a random time (50 ms to a few seconds, so from its
// start-up into the levels), or the moment it starts writing its screenshot or its store. After
// every kill the store loads whole and keeps everything that had reached the disk, the gift is
// paid once, the screenshot is a whole PNG or absent, no temporary files pile up, and every level
// line the bot printed is there in full. The next start then plays on from that folder.
//
// RIMBLADE_KILLS sets the number of kills (50 by default) and RIMBLADE_KILL_SEED the seed of
// their moments; scripts/kill-run.sh runs a thousand and more. The tally is printed at the end.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kill/FolderWatch.h"
#include "tests/kill/GameProcess.h"
#include "tests/kill/PngCheck.h"
#include "tests/kill/StoreHistory.h"
#include "tests/support/TempFolder.h"

namespace killtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// When a round's kill comes.
struct KillPlan {
    enum class Moment { AfterDelay, ScreenshotWrite, StoreWrite, FirstSave } moment;
    Seconds delay;  // the kill at the latest
};

// The first round: killed right after the first launch has put its store in place, which also
// tells how long a start takes on this machine.
constexpr KillPlan kFirstRound{KillPlan::Moment::FirstSave, Seconds(60.0)};

// `startUp`: the time from a start to the first save. The kills spread evenly on a log scale
// from 50 ms to 1.2 s past it (2 s or so on a quiet machine): about as many in the start as in
// play, however busy the machine is.
KillPlan DrawPlan(std::mt19937& random, Seconds startUp) {
    const double latest = startUp.count() + 1.2;
    const double exponent =
        std::uniform_real_distribution(std::log(0.05), std::log(latest))(random);
    const int kind = std::uniform_int_distribution(0, 9)(random);
    const auto moment = kind < 2   ? KillPlan::Moment::ScreenshotWrite
                        : kind < 4 ? KillPlan::Moment::StoreWrite
                                   : KillPlan::Moment::AfterDelay;
    // Waiting for a write: up to the latest moment, so a failed throw has time to come.
    const Seconds delay =
        moment == KillPlan::Moment::AfterDelay ? Seconds(std::exp(exponent)) : Seconds(latest);
    return {moment, delay};
}

struct Tally {
    int kills = 0;
    int afterDelay = 0;
    int inScreenshotWrite = 0;   // the kill came as screenshot.png.tmp was being written
    int inStoreWrite = 0;        // likewise prefs.json.tmp
    int screenshotTempLeft = 0;  // kills that left the screenshot's temporary file
    int storeTempLeft = 0;
    int storeStatesRead = 0;
    int levelsFinished = 0;
    int attemptsFailed = 0;
    int highest = 0;
    int coins = 0;
    double startUpSeconds = 0.0;  // from a start to the first save

    void Print(std::ostream& out, int seed) const {
        out << "kill run (seed " << seed << "): " << kills << " kills: " << afterDelay
            << " after a delay, " << inScreenshotWrite << " while the screenshot was written, "
            << inStoreWrite << " while the store was written; " << screenshotTempLeft
            << " left a screenshot temporary, " << storeTempLeft
            << " a store temporary (each removed or replaced by the next start); "
            << storeStatesRead << " store states read, every one whole; " << levelsFinished
            << " levels finished and " << attemptsFailed << " attempts failed in all; highest "
            << "level " << highest << ", " << coins << " coins; a start took " << startUpSeconds
            << " s to its first save\n";
    }
};

class KillRun {
public:
    KillRun() { fs::create_directories(data_); }

    // One start of the game, killed as `plan` says; the problems it shows are test failures.
    void Round(int round, const KillPlan& plan) {
        SCOPED_TRACE("round " + std::to_string(round));
        FolderWatch watch(data_);
        ASSERT_TRUE(watch.watching());
        GameProcess game({"--headless", "--data-dir", data_.string(), "--seed",
                          std::to_string(round + 1), "--autoplay=0.2"},
                         work_ / "out.txt", work_ / "err.txt");
        ASSERT_TRUE(game.started());
        const auto started = Clock::now();
        const KillPlan::Moment landed = WaitForTheMoment(watch, plan);
        if (landed == KillPlan::Moment::FirstSave) {
            startUp_ = Clock::now() - started;
        }
        game.Kill();
        ASSERT_TRUE(game.KilledBySigkill())
            << "the game " << game.Describe() << " before the kill\n"
            << game.Out() << game.Err();
        Count(landed);
        CheckFolder("after kill " + std::to_string(round));
        CheckOutput(game.Out(), game.Err());
        // A new highest level H on disk was started 2.5 s of game time after level H - 1 was
        // finished, so the bot's line for that finish was printed long before the kill.
        const int highest = history_.highest();
        EXPECT_TRUE(highest < 2 || finished_.contains(highest - 1))
            << "the store has reached level " << highest << ", but the line of level "
            << highest - 1 << "'s finish was lost:\n"
            << game.Out();
    }

    Seconds startUp() const { return startUp_; }

    const Tally& tally() {
        tally_.highest = history_.highest();
        tally_.coins = history_.coins();
        tally_.storeStatesRead = history_.states();
        tally_.startUpSeconds = startUp_.count();
        return tally_;
    }

private:
    // Reads every store state the game puts in place while it runs; returns when the kill is
    // due, and which moment it came at.
    KillPlan::Moment WaitForTheMoment(FolderWatch& watch, const KillPlan& plan) {
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(plan.delay);
        while (const std::optional<FolderEvent> event = watch.Next(deadline)) {
            if (event->kind == FolderEvent::Kind::Created) {
                if (plan.moment == KillPlan::Moment::ScreenshotWrite &&
                    event->name == "screenshot.png.tmp") {
                    return plan.moment;
                }
                if (plan.moment == KillPlan::Moment::StoreWrite &&
                    event->name == "prefs.json.tmp") {
                    return plan.moment;
                }
            } else if (event->kind == FolderEvent::Kind::MovedIn && event->name == "prefs.json") {
                Report(history_.Observe("while the game ran"));
                if (plan.moment == KillPlan::Moment::FirstSave) {
                    return plan.moment;
                }
            } else if (event->kind == FolderEvent::Kind::MovedIn &&
                       event->name == "screenshot.png") {
                CheckScreenshot("while the game ran");
            }
        }
        return KillPlan::Moment::AfterDelay;
    }

    void Count(KillPlan::Moment landed) {
        ++tally_.kills;
        switch (landed) {
            case KillPlan::Moment::FirstSave:
            case KillPlan::Moment::AfterDelay:
                ++tally_.afterDelay;
                break;
            case KillPlan::Moment::ScreenshotWrite:
                ++tally_.inScreenshotWrite;
                break;
            case KillPlan::Moment::StoreWrite:
                ++tally_.inStoreWrite;
                break;
        }
    }

    void CheckFolder(const std::string& when) {
        Report(history_.Observe(when));
        CheckScreenshot(when);
        // What a kill may leave: the two files and at most one temporary file of each.
        static const std::set<std::string> kAllowed = {"prefs.json", "prefs.json.tmp",
                                                       "screenshot.png", "screenshot.png.tmp"};
        for (const auto& entry : fs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(kAllowed.contains(name)) << when << ": " << name << " left in the folder";
        }
        tally_.screenshotTempLeft += fs::exists(data_ / "screenshot.png.tmp") ? 1 : 0;
        tally_.storeTempLeft += fs::exists(data_ / "prefs.json.tmp") ? 1 : 0;
    }

    void CheckScreenshot(const std::string& when) {
        const fs::path picture = data_ / "screenshot.png";
        std::error_code ec;
        if (!fs::exists(picture, ec)) {
            return;
        }
        const std::optional<std::string> problem = PngProblem(ReadFile(picture));
        EXPECT_FALSE(problem) << when << ": screenshot.png: " << *problem;
    }

    // Every line the bot printed is whole, and the game met no bad store and no failed save.
    void CheckOutput(const std::string& out, const std::string& err) {
        EXPECT_TRUE(out.empty() || out.back() == '\n') << "a line was cut off:\n" << out;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_FALSE(line.starts_with("log: prefs:") || line.starts_with("error:")) << line;
            if (line.starts_with("level: ")) {
                EXPECT_TRUE(line.ends_with(" result=finished") || line.ends_with(" result=failed"))
                    << line;
                if (line.ends_with("finished")) {
                    ++tally_.levelsFinished;
                    finished_.insert(std::atoi(line.c_str() + std::strlen("level: ")));
                }
                tally_.attemptsFailed += line.ends_with("failed") ? 1 : 0;
            }
        }
        EXPECT_EQ(err, "");
    }

    static void Report(const std::vector<std::string>& problems) {
        for (const auto& problem : problems) {
            ADD_FAILURE() << problem;
        }
    }

    testsupport::TempFolder work_{"rimblade-kill"};
    fs::path data_ = work_ / "data";
    StoreHistory history_{data_};
    Tally tally_;
    std::set<int> finished_;  // the levels of every finish the bot printed, in any round
    Seconds startUp_{0.0};
};

TEST(KillRun, EveryKillLeavesAWholeStoreThatKeepsItsProgressAndAWholeScreenshot) {
    const int kills = EnvNumber("RIMBLADE_KILLS", 50);
    const int seed = EnvNumber("RIMBLADE_KILL_SEED", 20261224);
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    KillRun run;
    for (int round = 0; round < kills && !::testing::Test::HasFatalFailure(); ++round) {
        run.Round(round, round == 0 ? kFirstRound : DrawPlan(random, run.startUp()));
    }
    run.tally().Print(std::cout, seed);
    EXPECT_GT(run.tally().storeStatesRead, 0) << "no round got as far as a save";
}

// The first launch of all writes the gift's marker and its coins; each state it puts on disk
// is read the moment it is renamed into place, and none may hold the one without the other.
TEST(FirstLaunch, NeverStoresTheGiftMarkerWithoutItsCoins) {
    const int launches = EnvNumber("RIMBLADE_FIRST_LAUNCHES", 8);
    for (int launch = 0; launch < launches; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        testsupport::TempFolder work("rimblade-gift");
        const fs::path data = work / "data";
        fs::create_directories(data);
        StoreHistory history(data);
        FolderWatch watch(data);
        ASSERT_TRUE(watch.watching());
        GameProcess game(
            {"--headless", "--data-dir", data.string(), "--autoplay", "--max-seconds", "0.2"},
            work / "out.txt", work / "err.txt");
        ASSERT_TRUE(game.started());
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (game.Running() && Clock::now() < giveUp) {
            const auto event = watch.Next(Clock::now() + std::chrono::milliseconds(20));
            if (event && event->kind == FolderEvent::Kind::MovedIn && event->name == "prefs.json") {
                for (const auto& problem : history.Observe("as the first launch saved")) {
                    ADD_FAILURE() << problem;
                }
            }
        }
        game.Wait();
        EXPECT_TRUE(game.ExitedWith(0)) << game.Describe() << "\n" << game.Out() << game.Err();
        for (const auto& problem : history.Observe("after the first launch")) {
            ADD_FAILURE() << problem;
        }
        EXPECT_EQ(history.coins(), StoreHistory::kGift);
    }
}

}  // namespace
}  // namespace killtest
