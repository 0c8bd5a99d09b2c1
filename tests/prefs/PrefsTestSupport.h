/*
 * Shared helpers for the preference tests: a log sink that several threads can write to, and
 * whole-file reads and writes that keep the bytes exact.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "tests/support/TempFolder.h"

namespace eng::test {

using TempFolder = ::testsupport::TempFolder;

// Collects log lines; the writer thread may log too.
class LogLines {
public:
    // The sink holds a pointer to this object, so the LogLines must outlive each Preferences given
    // it.
    Preferences::Log Sink() {
        return [this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        };
    }
    // Returns a copy made under the lock, so a caller can go through it while new lines arrive.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace eng::test
