#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/prefs/PrefsFile.h"

namespace eng {

// The game's persistent key-value store of integers and strings, kept in "prefs.json" in the data
// folder. Every write changes the store at once; a background writer puts the newest state on
// disk, coalescing the writes that arrive while it is busy, so a frame never waits on the disk.
// After a crash the file holds one complete earlier state.
//
// A prefs.json that cannot be used (empty, cut short, not our format) is moved aside as
// "prefs.json.bad-N" with its bytes intact, the store starts empty and one line is logged.
//
// Safe to use from any thread. The log callback is called on the constructing thread for a bad
// file, and on the writer thread when a save fails.
class Preferences {
public:
    using Log = std::function<void(std::string_view)>;

    Preferences(const std::filesystem::path& dataFolder, Log log);
    // Finishes the pending save before returning.
    ~Preferences();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key that is absent or holds the other type reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    // A copy of the whole store as it stands, for tools that list it (the headless runner).
    PrefsStore Snapshot() const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Returns once everything written before the call is durable on disk; false when it could
    // not be saved (the reason has been logged).
    bool Flush();
    bool Save() { return Flush(); }

    // How many times prefs.json has been replaced, for checking that writes are coalesced.
    std::uint64_t FileWrites() const;

    // Holds the background writer while it lives, so that changes made together (coins spent and
    // the knife they bought) reach the disk together. A Flush still saves at once.
    class Batch {
    public:
        explicit Batch(Preferences& preferences);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& preferences_;
    };

private:
    void LoadFile();
    void Changed();  // called with mutex_ held
    bool HasWork() const;
    void WriterLoop();
    void ReportSave(bool saved, const std::string& error);

    PrefsFile file_;
    Log log_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the writer waits on it for work
    std::condition_variable written_;  // Flush waits on it for the writer
    PrefsStore store_;
    bool saving_ = true;  // false when a bad file could not be moved out of the way
    bool stopping_ = false;
    bool failing_ = false;  // the last save failed; logged once until a save succeeds
    int batches_ = 0;
    std::uint64_t version_ = 0;    // bumped by every change
    std::uint64_t attempted_ = 0;  // version of the last save tried
    std::uint64_t durable_ = 0;    // version of the last save that succeeded
    std::uint64_t flushesAsked_ = 0;
    std::uint64_t flushesServed_ = 0;
    std::uint64_t fileWrites_ = 0;
    std::thread writer_;
};

}  // namespace eng
