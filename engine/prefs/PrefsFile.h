#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

// The contents of the preference store: integers and strings by key, sorted so the file reads
// the same every time it is written.
using PrefsValue = std::variant<int, std::string>;
using PrefsStore = std::map<std::string, PrefsValue, std::less<>>;

// The file side of the preference store: "prefs.json" in the data folder, one flat JSON object.
// A save never leaves a half-written prefs.json: it writes a temporary file beside it, makes it
// durable, renames it over the old one and makes the rename durable.
class PrefsFile {
public:
    enum class Status { Missing, Loaded, Bad };

    struct LoadResult {
        Status status = Status::Missing;
        PrefsStore store;
        std::string problem;  // why a bad file was refused, for the log line
    };

    explicit PrefsFile(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& TempPath() const { return tempPath_; }

    // Reads and checks prefs.json. Anything that is not exactly what Save writes is Bad.
    LoadResult Load() const;

    // Moves a bad prefs.json to the first free "prefs.json.bad-N", bytes untouched.
    // Returns the new path, or nothing with `error` set.
    std::optional<std::filesystem::path> SetAside(std::string& error) const;

    // A temporary file left by a save that was cut short never holds the newest complete state
    // (prefs.json does), so it is simply removed.
    void RemoveLeftoverTemp() const;

    // Replaces prefs.json with `text` atomically and durably. False with `error` set on failure,
    // in which case prefs.json is untouched.
    bool Save(const std::string& text, std::string& error) const;

    static std::string Serialize(const PrefsStore& store);
    // Parses text as saved by Serialize; nothing with `problem` set when it is not such a text.
    static std::optional<PrefsStore> Parse(const std::string& text, std::string& problem);

private:
    bool WriteTemp(const std::string& text, std::string& error) const;
    bool SyncFolder(std::string& error) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path tempPath_;
};

}  // namespace eng
