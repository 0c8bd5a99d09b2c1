#include "engine/prefs/Preferences.h"

#include <cstdio>
#include <utility>

namespace eng {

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

int Preferences::GetInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    const auto found = store_.find(key);
    if (found == store_.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    const auto found = store_.find(key);
    if (found == store_.end()) {
        return std::string(fallback);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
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
    Changed();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = store_.find(key);
    if (found == store_.end()) {
        return;
    }
    store_.erase(found);
    Changed();
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (store_.empty()) {
        return;
    }
    store_.clear();
    Changed();
}

void Preferences::Changed() {
    ++version_;
    wake_.notify_one();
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
        const std::string text = PrefsFile::Serialize(store_);
        lock.unlock();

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
