/*
 * Ties a directory's life to a scope: the constructor creates it and the destructor deletes the
 * tree. Copying is barred, since two owners would remove the same folder.
 */
#pragma once

// A fresh folder under the system's temporary folder for one test, removed with everything in it.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "rimblade") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        // mkdtemp overwrites the six X's in place, so afterwards `pattern` holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing filesystem_error from a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
