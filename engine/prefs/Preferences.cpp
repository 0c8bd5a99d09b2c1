#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

namespace eng {
namespace {

// A key quoted for the log: escaped so the line stays one line, and kept short.
std::string QuotedKey(std::string_view key) {
    constexpr std::size_t kMaxShown = 64;
    using Json = nlohmann::json;
    std::string quoted = Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (quoted.size() > kMaxShown) {
        quoted = quoted.substr(0, kMaxShown) + "...";
    }
    return quoted;
}

// Past this many, the keys of the wrong type in one file are counted in one line, not named.
constexpr std::size_t kMaxNamedWrongEntries = 16;

}  // namespace

Preferences::Preferences(const std::filesystem::path& dataFolder, Log log)
    : file_(dataFolder), log_(std::move(log)) {
    if (!log_) {
        log_ = [](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        };
    }
    LoadFile();
    writer_ = std::thread([this] { WriterLoop(); });
}

Preferences::~Preferences() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void Preferences::LoadFile() {
    file_.RemoveLeftoverTemp();
    PrefsFile::LoadResult loaded = file_.Load();
    if (loaded.status != PrefsFile::Status::Bad) {
        store_ = std::move(loaded.store);
        for (const auto& entry : store_) {
            fromFile_.insert(entry.first);
        }
        if (!loaded.wrongEntries.empty()) {
            KeepWrongEntriesAside(loaded.wrongEntries);
        }
        return;
    }
    const std::string what = "prefs: " + file_.Path().string() + " " + loaded.problem;
    std::string error;
    if (auto aside = file_.SetAside(error)) {
        log_(what + "; starting from defaults, the old file is kept as " + aside->string());
    } else {
        // Saving now would overwrite the player's data, which may still be recoverable.
        saving_ = false;
        log_(what + " and could not be moved aside (" + error +
             "); starting from defaults, nothing will be saved this session");
    }
}

void Preferences::KeepWrongEntriesAside(const std::vector<PrefsWrongEntry>& wrong) {
    std::string error;
    copyAside_ = file_.CopyAside(error);
    std::string kept;
    if (copyAside_) {
        kept = "; the file as it was is kept as " + copyAside_->string();
        ++version_;  // saved again without them, so the next start reads a clean file
    } else {
        // A save would drop them from the only file that holds them.
        saving_ = false;
        kept = "; the file could not be copied aside (" + error +
               "), so nothing will be saved this session";
    }
    const std::string file = "prefs: " + file_.Path().string() + ": ";
    const std::size_t named = std::min(wrong.size(), kMaxNamedWrongEntries);
    for (std::size_t i = 0; i < named; ++i) {
        log_(file + QuotedKey(wrong[i].key) + " holds " + wrong[i].what +
             ", neither an integer nor a string; it reads as its default" + kept);
    }
    if (wrong.size() > named) {
        log_(file + std::to_string(wrong.size() - named) +
             " more entries are neither an integer nor a string; they read as their defaults" +
             kept);
    }
}

void Preferences::ReportWrongType(std::unique_lock<std::mutex>& lock, std::string key,
                                  const char* what) const {
    if (!reported_.insert(key).second) {
        return;
    }
    std::string kept;
    if (fromFile_.contains(key)) {
        // Like an entry of the wrong type in the file: it leaves the store once the file as it
        // was is kept aside, so the next start reads a clean file.
        std::string error;
        if (!copyAside_) {
            copyAside_ = file_.CopyAside(error);
        }
        if (copyAside_) {
            kept = "; the file as it was is kept as " + copyAside_->string();
            store_.erase(store_.find(key));
            Forget(key);
            Changed();
        } else {
            kept = "; the file could not be copied aside (" + error + ")";
        }
    }
    const std::string line =
        "prefs: " + QuotedKey(key) + " holds " + what + "; it reads as its default" + kept;
    lock.unlock();
    log_(line);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    std::unique_lock lock(mutex_);
    const auto found = store_.find(key);
    if (found == store_.end()) {
        return fallback;
    }
    if (const int* value = std::get_if<int>(&found->second)) {
        return *value;
    }
    ReportWrongType(lock, found->first, "a string where an integer is kept");
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::unique_lock lock(mutex_);
    const auto found = store_.find(key);
    if (found == store_.end()) {
        return std::string(fallback);
    }
    if (const std::string* value = std::get_if<std::string>(&found->second)) {
        return *value;
    }
    ReportWrongType(lock, found->first, "an integer where a string is kept");
    return std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return store_.find(key) != store_.end();
}

PrefsStore Preferences::Snapshot() const {
    std::lock_guard lock(mutex_);
    return store_;
}

void Preferences::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    const auto found = store_.find(key);
    if (found != store_.end() && found->second == PrefsValue(value)) {
        return;  // unchanged: no save
    }
    store_.insert_or_assign(std::string(key), value);
    Forget(key);
    Changed();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    const auto found = store_.find(key);
    if (found != store_.end()) {
        const std::string* current = std::get_if<std::string>(&found->second);
        if (current && *current == value) {
            return;
        }
    }
    store_.insert_or_assign(std::string(key), std::string(value));
    Forget(key);
    Changed();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = store_.find(key);
    if (found == store_.end()) {
        return;
    }
    store_.erase(found);
    Forget(key);
    Changed();
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (store_.empty()) {
        return;
    }
    store_.clear();
    fromFile_.clear();
    Changed();
}

void Preferences::Forget(std::string_view key) const {
    const auto found = fromFile_.find(key);
    if (found != fromFile_.end()) {
        fromFile_.erase(found);
    }
}

void Preferences::Changed() const {
    ++version_;
    if (mirror_ && saving_) {
        mirror_(PrefsFile::Serialize(store_));
    }
    wake_.notify_one();
}

void Preferences::SetMirror(Mirror mirror) {
    std::lock_guard lock(mutex_);
    mirror_ = std::move(mirror);
}

bool Preferences::Flush() {
    std::unique_lock lock(mutex_);
    if (!saving_) {
        return false;
    }
    const std::uint64_t target = version_;
    if (durable_ >= target) {
        return true;
    }
    // Ask for a save even when the last one of this state failed: it is tried again.
    const std::uint64_t ticket = ++flushesAsked_;
    wake_.notify_one();
    // Done when a save covers the target, or a save asked for by this flush has been tried.
    written_.wait(lock, [&] { return durable_ >= target || flushesServed_ >= ticket; });
    return durable_ >= target;
}

std::uint64_t Preferences::ChangeCount() const {
    return version_.load();
}

std::uint64_t Preferences::FileWrites() const {
    std::lock_guard lock(mutex_);
    return fileWrites_;
}

bool Preferences::HasWork() const {
    if (!saving_) {
        return false;
    }
    if (flushesServed_ != flushesAsked_ && durable_ != version_) {
        return true;  // a flush waits; a save already under way may have covered it
    }
    return version_ != attempted_ && batches_ == 0;
}

void Preferences::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || HasWork(); });
        if (!HasWork()) {
            return;  // stopping, and the destructor's flush has saved everything
        }
        // The snapshot covers every change so far; changes made during the save wait for the
        // next one, which then covers them all.
        const std::uint64_t version = version_;
        const std::uint64_t flushes = flushesAsked_;
        // A copy of the few entries is quick; the text is made with the store let go of, so a
        // frame that reads or changes a setting meanwhile does not wait for it.
        const PrefsStore snapshot = store_;
        lock.unlock();
        const std::string text = PrefsFile::Serialize(snapshot);

        std::string error;
        const bool saved = file_.Save(text, error);
        ReportSave(saved, error);

        lock.lock();
        attempted_ = version;
        if (saved) {
            durable_ = version;
            ++fileWrites_;
        }
        // A flush asked while this save ran is served by it too when nothing changed since.
        flushesServed_ = saved && version == version_ ? flushesAsked_ : flushes;
        written_.notify_all();
    }
}

void Preferences::ReportSave(bool saved, const std::string& error) {
    // Only the writer thread touches failing_; one line per run of failures, not one per save.
    if (!saved && !failing_) {
        log_("prefs: could not save " + file_.Path().string() + ": " + error +
             "; the settings are kept in memory and saved again on the next change");
    }
    failing_ = !saved;
}

Preferences::Batch::Batch(Preferences& preferences) : preferences_(preferences) {
    std::lock_guard lock(preferences_.mutex_);
    ++preferences_.batches_;
}

Preferences::Batch::~Batch() {
    {
        std::lock_guard lock(preferences_.mutex_);
        --preferences_.batches_;
    }
    preferences_.wake_.notify_one();
}

}  // namespace eng
