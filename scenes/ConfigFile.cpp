#include "scenes/ConfigFile.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "scenes/ConfigError.h"

namespace scenes {

using nlohmann::json;

ConfigFile::ConfigFile(const std::filesystem::path& folder, std::string_view fileName)
    : name_((folder / fileName).string()) {
    Parse(folder / fileName);
}

ConfigFile::ConfigFile(const std::filesystem::path& folder, std::string_view fileName,
                       std::string key)
    : name_((folder / fileName).string()), key_(std::move(key)) {
    Parse(folder / fileName);
    for (const auto& [member, value] : document_.items()) {
        if (member != key_) {
            Fail(member, "unknown member (the file holds only \"" + key_ + "\")");
        }
    }
    if (!document_.contains(key_) || !document_[key_].is_array()) {
        Fail(key_, "missing, or not a list");
    }
}

void ConfigFile::Parse(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("file", "cannot be read");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    try {
        document_ = json::parse(bytes.str());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        const auto bracket = what.find("] ");
        Fail("file",
             "not valid JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }
    if (!document_.is_object()) {
        Fail("file", "must hold one JSON object");
    }
}

std::string ConfigFile::EntryName(std::size_t index) const {
    return key_ + "[" + std::to_string(index) + "]";
}

void ConfigFile::Fail(std::string_view entry, std::string_view problem) const {
    throw ConfigError(name_, entry, problem);
}

}  // namespace scenes
