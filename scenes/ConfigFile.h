#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace scenes {

// One content file of assets/config as a JSON document, with the error style every content
// file shares: "error: FILE: ENTRY: what is wrong" (ConfigError).
class ConfigFile {
public:
    // A file that holds one object of named values.
    ConfigFile(const std::filesystem::path& folder, std::string_view fileName);
    // A file whose one member `key` is a list of entries.
    ConfigFile(const std::filesystem::path& folder, std::string_view fileName, std::string key);

    const nlohmann::json& document() const { return document_; }
    // The list of a file made with a key.
    const nlohmann::json& entries() const { return document_[key_]; }
    const std::string& name() const { return name_; }
    // "KEY[INDEX]", the name of an entry of the list.
    std::string EntryName(std::size_t index) const;

    [[noreturn]] void Fail(std::string_view entry, std::string_view problem) const;

    // A content file is a few kilobytes; anything near this is not one.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    // Lists and objects inside each other; the content goes four deep.
    static constexpr std::size_t kMaxDepth = 16;

private:
    std::string Read(const std::filesystem::path& path) const;
    void Parse(const std::filesystem::path& path);

    std::string name_;
    std::string key_;
    nlohmann::json document_;
};

}  // namespace scenes
