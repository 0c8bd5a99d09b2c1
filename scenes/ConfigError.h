#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace scenes {

// Content that cannot be played: "error: FILE: ENTRY: what is wrong". Thrown while the
// content is loaded, before any scene starts; the app reports it and exits with status 2.
class ConfigError : public std::runtime_error {
public:
    ConfigError(std::string_view file, std::string_view entry, std::string_view problem);

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }

private:
    std::string file_;
    std::string entry_;
};

}  // namespace scenes
