#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsReader.h"

namespace eng {

// The file side of the preference store: "prefs.json" in the data folder, one flat JSON object.
// A save never leaves a half-written prefs.json: it writes a temporary file beside it, makes it
// durable, renames it over the old one and makes the rename durable. Two games on one folder
// take turns with that temporary file (each holds a lock on the folder while it saves or clears
// it away), so neither ever puts the other's half-written file in place.
class PrefsFile {
public:
    enum class Status { Missing, Loaded, Bad };

    struct LoadResult {
        Status status = Status::Missing;
        PrefsStore store;
        std::string problem;  // why a bad file was refused, for the log line
        // Entries left out of a loaded store: the file as it stands still holds them.
        std::vector<PrefsWrongEntry> wrongEntries;
    };

    // The largest prefs.json that Load accepts, and so the largest that Save writes.
    static constexpr std::uintmax_t kMaxFileSize = 4u << 20;

    explicit PrefsFile(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& TempPath() const { return tempPath_; }

    // Reads and checks prefs.json. A file that is not one JSON object (empty, cut short, too
    // large) is Bad; in one that is, the entries of the wrong type are left out and listed.
    LoadResult Load() const;

    // Moves a bad prefs.json to the first free "prefs.json.bad-N", bytes untouched.
    // Returns the new path, or nothing with `error` set.
    std::optional<std::filesystem::path> SetAside(std::string& error) const;
    // Copies prefs.json, bytes untouched, to the first free "prefs.json.bad-N"; when the last
    // such copy already holds the same bytes, that one is returned instead of a new one, so a
    // file that is read again and again leaves one copy. Nothing with `error` set on failure.
    std::optional<std::filesystem::path> CopyAside(std::string& error) const;

    // A temporary file left by a save that was cut short never holds the newest complete state
    // (prefs.json does), so it is simply removed.
    void RemoveLeftoverTemp() const;

    // Replaces prefs.json with `text` (as made by Serialize) atomically and durably. A text
    // larger than Load takes is refused. False with `error` set on failure, in which case
    // prefs.json is untouched.
    bool Save(const std::string& text, std::string& error) const;

    // Indented for reading; compact when the indented text would be larger than a load takes.
    static std::string Serialize(const PrefsStore& store);

private:
    static constexpr int kMaxAsideFiles = 10000;

    // True when Load would take back `text`, a text made by Serialize; otherwise false with
    // `error` set.
    static bool LoadsWhole(const std::string& text, std::string& error);
    std::filesystem::path AsidePath(int n) const;
    std::optional<int> FreeAsideNumber(std::string& error) const;
    // Syncs the folder through `openFolder`, a descriptor of it already open, or one opened here
    // when that is -1.
    bool SyncFolder(std::string& error, int openFolder = -1) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path tempPath_;
};

}  // namespace eng
