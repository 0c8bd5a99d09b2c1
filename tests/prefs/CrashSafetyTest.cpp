#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/prefs/Preferences.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;

constexpr int kRounds = 40;
constexpr int kFlushEvery = 25;

// The string saved beside each N: its length changes with N, so a torn file cannot pass as
// a complete one, and it has to match N, so the two keys are always saved together.
std::string PayloadFor(int n) {
    return std::to_string(n) + std::string(n % 97 * 7, '.');
}

bool ReadInt(int fd, int& value) {
    char* into = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, into + got, sizeof value - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The child: counts N up from what it finds, forever, and reports each value it has flushed.
// It runs until it is killed; any other end is a failure the parent sees in the exit status.
[[noreturn]] void WriteUntilKilled(const fs::path& folder, int reportFd) {
    // Anything logged means the child found a bad file or could not save.
    Preferences prefs(folder, [](std::string_view) { ::_exit(3); });
    for (int n = prefs.GetInt("N", 0) + 1;; ++n) {
        {
            Preferences::Batch batch(prefs);
            prefs.SetInt("N", n);
            prefs.SetString("S", PayloadFor(n));
        }
        if (n % kFlushEvery == 0) {
            if (!prefs.Flush() || ::write(reportFd, &n, sizeof n) != sizeof n) {
                ::_exit(4);
            }
        }
    }
}

struct Round {
    int lastFlushed = 0;
    int exitSignal = 0;
};

Round KillAWriter(const fs::path& folder, std::mt19937& random) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    // The child builds its Preferences, and so its writer thread, only after the fork.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        WriteUntilKilled(folder, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    Round round;
    const int flushesToWaitFor = std::uniform_int_distribution(0, 4)(random);
    int value = 0;
    for (int i = 0; i < flushesToWaitFor && ReadInt(pipeFds[0], value); ++i) {
        round.lastFlushed = value;
    }
    // Then a moment in the middle of whatever the child is doing: setting, saving, flushing.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    round.exitSignal = WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
    while (ReadInt(pipeFds[0], value)) {
        round.lastFlushed = value;  // reports written before the kill
    }
    ::close(pipeFds[0]);
    return round;
}

bool AnyAsideFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".bad-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PrefsCrashSafety, KilledWriterLeavesACompleteStateWithEverythingFlushed) {
    TempFolder folder;
    std::mt19937 random(1234);
    int previousN = 0;
    int flushedEver = 0;
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const Round round = KillAWriter(folder.Path(), random);
        ASSERT_EQ(round.exitSignal, SIGKILL) << "the child ended by itself";
        flushedEver = std::max(flushedEver, round.lastFlushed);

        const fs::path file = folder / "prefs.json";
        if (!fs::exists(file)) {
            ASSERT_EQ(flushedEver, 0) << "flushed values are gone";
            continue;
        }
        const auto state = nlohmann::json::parse(ReadBytes(file), nullptr, false);
        ASSERT_TRUE(state.is_object()) << ReadBytes(file);
        ASSERT_EQ(state.size(), 2u) << state;
        ASSERT_TRUE(state["N"].is_number_integer()) << state;
        const int n = state["N"].get<int>();
        ASSERT_EQ(state["S"], PayloadFor(n)) << "N and S come from different states";
        ASSERT_GE(n, round.lastFlushed) << "a flushed value is lost";
        ASSERT_GE(n, previousN) << "the file went back to an older state";
        ASSERT_FALSE(AnyAsideFile(folder.Path()));
        previousN = n;
    }
    EXPECT_GT(flushedEver, 0) << "no round got as far as a flush";
}

}  // namespace
}  // namespace eng
