#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/prefs/PrefsFile.h"

namespace eng {

// The game's persistent key-value store of integers and strings, kept in "prefs.json" in the data
// folder. Every write changes the store at once; a background writer puts the newest state on
// disk, coalescing the writes that arrive while it is busy, so a frame never waits on the disk.
// After a crash the file holds one complete earlier state.
//
// A prefs.json that is not one JSON object (empty, cut short, too large) is moved aside as
// "prefs.json.bad-N" with its bytes intact, the store starts empty and one line is logged. In a
// file that is one, an entry that is neither an integer nor a string reads as absent: the file
// is first copied aside as it was, each such key is logged once by name, and the file is saved
// again without them. A key read as the other type than it holds (a string where an integer is
// kept) reads as the fallback and is logged once by name; when its value came from the file, it
// goes the same way: the file is copied aside as it was and the store goes on without the key.
//
// Safe to use from any thread. The log callback is called on the constructing thread for the
// file's problems, on the reading thread for a key read as the wrong type, and on the writer
// thread when a save fails.
class Preferences {
public:
    using Log = std::function<void(std::string_view)>;

    Preferences(const std::filesystem::path& dataFolder, Log log);
    // Finishes the pending save before returning.
    ~Preferences();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key that is absent or holds the other type reads as the fallback (and the other type is
    // reported once, see above).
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

    // A platform whose files do not outlive the page (the browser's data folder lives in memory)
    // keeps each change in its own lasting storage: the mirror is called with the store's whole
    // new text on every change, on the changing thread, before the call that made it returns.
    // It is not called while nothing may be saved (a bad file that could not be moved aside).
    using Mirror = std::function<void(const std::string& text)>;
    void SetMirror(Mirror mirror);

    // How many times prefs.json has been replaced, for checking that writes are coalesced.
    std::uint64_t FileWrites() const;
    // Goes up with every change of the store: two equal readings enclose no change, so a value
    // read between them still stands.
    std::uint64_t ChangeCount() const;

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
    void KeepWrongEntriesAside(const std::vector<PrefsWrongEntry>& wrong);
    // Called with mutex_ held by `lock`, which it releases before it logs.
    void ReportWrongType(std::unique_lock<std::mutex>& lock, std::string key,
                         const char* what) const;
    void Forget(std::string_view key) const;  // the key's value no longer is the file's
    void Changed() const;                     // called with mutex_ held
    bool HasWork() const;
    void WriterLoop();
    void ReportSave(bool saved, const std::string& error);

    PrefsFile file_;
    Log log_;
    Mirror mirror_;  // set before the game runs, read under mutex_

    // A read that finds a value of the file held as the other type takes it out of the store,
    // so the members that change are mutable: to the readers the key already reads as absent.
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;  // the writer waits on it for work
    std::condition_variable written_;       // Flush waits on it for the writer
    mutable PrefsStore store_;
    // Keys whose values are still those read from the file at the start.
    mutable std::set<std::string, std::less<>> fromFile_;
    // Keys already reported as read for the wrong type, and the copy of the file kept for them.
    mutable std::set<std::string, std::less<>> reported_;
    mutable std::optional<std::filesystem::path> copyAside_;
    bool saving_ = true;  // false when a bad file could not be moved out of the way
    bool stopping_ = false;
    bool failing_ = false;  // the last save failed; logged once until a save succeeds
    int batches_ = 0;
    // Bumped by every change, under mutex_; read without it by ChangeCount.
    mutable std::atomic<std::uint64_t> version_{0};
    std::uint64_t attempted_ = 0;  // version of the last save tried
    std::uint64_t durable_ = 0;    // version of the last save that succeeded
    std::uint64_t flushesAsked_ = 0;
    std::uint64_t flushesServed_ = 0;
    std::uint64_t fileWrites_ = 0;
    std::thread writer_;
};

}  // namespace eng
