// The second network's events raised on its own thread while the main loop runs: they are
// handled on the main thread only, in the order they arrived, and a wrapper destroyed
// meanwhile drops the rest.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "src/ads/GoogleAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Kind = FakeGoogleSdk::Kind;

constexpr int kEvents = 2000;
constexpr std::string_view kFailed = "HandleRewardedAdFailedToLoad event received with message: ";

// Records every log line with the id of the thread that wrote it, so a handler run on the
// network's thread would show up. The sink is set before the scene loads, to miss none of its
// lines, and takes the lock because a write from the wrong thread could come while the main thread
// is logging or reading.
class GoogleThreadTest : public AdsTest {
protected:
    void SetUp() override {
        engine.log().SetSink([this](const std::string& line) {
            const std::lock_guard lock(mutex_);
            lines_.emplace_back(std::this_thread::get_id(), line);
        });
        LoadGameplay();
        google = &AddGoogle();
        FakeGoogleSdk::Raise(googleSdk.initDone);
        engine.Frame();
    }
    // The failure messages the wrapper logged, in order, and whether any line was written
    // off the main thread.
    std::vector<std::string> Failures(bool& offMain) {
        const std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        offMain = false;
        for (const auto& [thread, line] : lines_) {
            offMain = offMain || thread != main_;
            if (line.starts_with(kFailed)) {
                out.push_back(line.substr(kFailed.size()));
            }
        }
        return out;
    }

    GoogleAds* google = nullptr;

private:
    std::mutex mutex_;
    std::vector<std::pair<std::thread::id, std::string>> lines_;
    // The fixture is built on the thread that runs the test body, which is the one calling
    // engine.Frame().
    std::thread::id main_ = std::this_thread::get_id();
};

TEST_F(GoogleThreadTest, EventsFromTheSdksThreadRunOnTheMainThreadInArrivalOrder) {
    // A copy of the callback, so the network thread does not reach into the fake's ad table while
    // the main thread is using it.
    const auto failed = googleSdk[googleSdk.Newest(Kind::Rewarded)].rewarded.failedToLoad;
    std::atomic<bool> done = false;
    std::thread network([&] {
        for (int i = 0; i < kEvents; ++i) {
            failed(std::to_string(i));
            if (i % 64 == 0) {
                std::this_thread::yield();
            }
        }
        done = true;
    });
    while (!done) {
        engine.Frame();
    }
    network.join();
    // Events queued after the last drain but before done was seen are handled here; after the join
    // no more can arrive.
    engine.Frame();

    // Starts as true so that the check passes only if Failures() has set it.
    bool offMain = true;
    const std::vector<std::string> messages = Failures(offMain);
    EXPECT_FALSE(offMain);
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(kEvents));
    for (int i = 0; i < kEvents; ++i) {
        ASSERT_EQ(messages[i], std::to_string(i)) << "out of order at " << i;
    }
}

// The reward raised just before the close, on the SDK's thread, is handled before it.
TEST_F(GoogleThreadTest, ARewardRaisedBeforeTheCloseContinuesTheRun) {
    game().PlayingGame();
    game().Revive();
    googleSdk.Loaded(googleSdk.Newest(Kind::Rewarded));
    engine.Frame();
    ASSERT_TRUE(google->ShowRewardedAd());
    const auto events = googleSdk[googleSdk.Newest(Kind::Rewarded)].rewarded;
    std::thread network([events] {
        events.opening();
        events.earnedReward();
        events.closed();
    });
    // These frames may run before, between or after the three events. The outcome rests on the
    // frame after the join, and on the reward staying ahead of the close however the frames split
    // them.
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
    }
    network.join();
    engine.Frame();
    EXPECT_EQ(game().GetGameState(), GameState::Playing);
    EXPECT_TRUE(game().IsRevived());
}

TEST_F(GoogleThreadTest, AWrapperDestroyedWhileTheSdkRaisesEventsDropsTheRest) {
    const auto failed = googleSdk[googleSdk.Newest(Kind::Rewarded)].rewarded.failedToLoad;
    std::atomic<int> sent = 0;
    std::thread network([&] {
        for (int i = 0; i < kEvents; ++i) {
            failed(std::to_string(i));
            ++sent;
        }
    });
    // Waits until at least 500 of the 2000 events have been raised. The thread goes on raising the
    // rest through the destruction, unless it has finished by then.
    while (sent < kEvents / 4) {
        engine.Frame();
    }
    engine.scene().Destroy(google->gameObject());
    engine.Frame();
    bool offMain = true;
    // No fixed number is expected, as it depends on timing; it must only stop growing once the
    // wrapper is gone.
    const std::size_t handled = Failures(offMain).size();
    network.join();
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
    }
    EXPECT_EQ(Failures(offMain).size(), handled);
    EXPECT_FALSE(offMain);
}

}  // namespace
}  // namespace adstest
