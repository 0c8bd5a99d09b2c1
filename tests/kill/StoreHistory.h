#pragma once

// Every state of the game's store that a test has seen on disk, from the first launch on, and
// what each new one must keep of them. A state is read through the game's own loader and must
// load whole: no bad file, no entry of the wrong type. Progress only goes forward (the highest
// level, the coins of a bot that never spends), and the one-time gift leaves its marker and its
// coins together: a store with coins always has the marker, so no start pays the gift again, and
// a store with the marker always has the gift's coins, so no start loses it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsFile.h"

namespace killtest {

class StoreHistory {
public:
    static constexpr const char* kHighest = "HIGHESTSTATE";
    static constexpr const char* kCoins = "MORVANT_COINS";
    static constexpr const char* kGiftMarker = "xxx";
    static constexpr int kGift = 300;

    explicit StoreHistory(std::filesystem::path folder) : file_(std::move(folder)) {}

    // Reads the store as it stands and checks it against everything seen before; returns the
    // problems found (none when the state is good). `when` names the moment for the messages.
    std::vector<std::string> Observe(const std::string& when) {
        std::vector<std::string> problems;
        const auto fail = [&](const std::string& what) { problems.push_back(when + ": " + what); };
        const eng::PrefsFile::LoadResult loaded = file_.Load();
        if (loaded.status == eng::PrefsFile::Status::Missing) {
            if (giftSeen_ || highest_ > 0) {
                fail("prefs.json is gone after holding progress");
            }
            return problems;
        }
        if (loaded.status == eng::PrefsFile::Status::Bad) {
            fail("prefs.json " + loaded.problem);
            return problems;
        }
        ++states_;
        for (const auto& wrong : loaded.wrongEntries) {
            fail(wrong.key + " holds " + wrong.what);
        }
        const int highest = Int(loaded.store, kHighest).value_or(0);
        const std::optional<int> coins = Int(loaded.store, kCoins);
        const bool marker = Int(loaded.store, kGiftMarker) == 1;
        if (highest < highest_) {
            fail("the highest level went back from " + std::to_string(highest_) + " to " +
                 std::to_string(highest));
        }
        if (coins.value_or(0) < coins_) {
            fail("the coins went back from " + std::to_string(coins_) + " to " +
                 std::to_string(coins.value_or(0)));
        }
        if (giftSeen_ && !marker) {
            fail("the gift's marker is gone, so the next start pays the gift again");
        }
        if (coins && !marker) {
            fail("coins are stored without the gift's marker, so the next start pays it again");
        }
        if (marker && coins.value_or(0) < kGift) {
            fail("the gift's marker is stored without its " + std::to_string(kGift) + " coins");
        }
        highest_ = std::max(highest_, highest);
        coins_ = std::max(coins_, coins.value_or(0));
        giftSeen_ = giftSeen_ || marker;
        return problems;
    }

    int highest() const { return highest_; }
    int coins() const { return coins_; }
    // States read that loaded as a store.
    int states() const { return states_; }

private:
    static std::optional<int> Int(const eng::PrefsStore& store, const char* key) {
        const auto found = store.find(key);
        if (found == store.end()) {
            return std::nullopt;
        }
        const int* value = std::get_if<int>(&found->second);
        return value != nullptr ? std::optional(*value) : std::nullopt;
    }

    eng::PrefsFile file_;
    int highest_ = 0;
    int coins_ = 0;
    bool giftSeen_ = false;
    int states_ = 0;
};

}  // namespace killtest
