#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Our own file is a few hundred bytes; anything this large was not written by us.
constexpr std::uintmax_t kMaxFileSize = 4u << 20;

std::string ErrnoText() {
    return std::strerror(errno);
}

// Closes a POSIX file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a failing close (a delayed write error) is seen.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A key quoted for the log: escaped so the line stays one line, and kept short.
std::string QuotedKey(const std::string& key) {
    constexpr std::size_t kMaxShown = 64;
    std::string quoted = Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (quoted.size() > kMaxShown) {
        quoted = quoted.substr(0, kMaxShown) + "...";
    }
    return quoted;
}

std::optional<PrefsValue> ToValue(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kMax)) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= kMin && number <= kMax) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

}  // namespace

PrefsFile::PrefsFile(std::filesystem::path folder)
    : folder_(std::move(folder)),
      path_(folder_ / "prefs.json"),
      tempPath_(folder_ / "prefs.json.tmp") {}

PrefsFile::LoadResult PrefsFile::Load() const {
    LoadResult result;
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        return result;  // first launch
    }
    result.status = Status::Bad;
    const std::uintmax_t size = fs::file_size(path_, ec);
    if (ec) {
        result.problem = "cannot be read (" + ec.message() + ")";
        return result;
    }
    if (size > kMaxFileSize) {
        result.problem = "is too large (" + std::to_string(size) + " bytes)";
        return result;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    if (!in || in.bad()) {
        result.problem = "cannot be read";
        return result;
    }
    if (auto store = Parse(bytes.str(), result.problem)) {
        result.status = Status::Loaded;
        result.store = std::move(*store);
    }
    return result;
}

std::optional<PrefsStore> PrefsFile::Parse(const std::string& text, std::string& problem) {
    if (text.empty()) {
        problem = "is empty";
        return std::nullopt;
    }
    const Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        problem = "is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "does not hold a JSON object";
        return std::nullopt;
    }
    PrefsStore store;
    for (const auto& [key, value] : document.items()) {
        auto converted = ToValue(value);
        if (!converted) {
            problem = "holds a value that is neither a 32-bit integer nor a string, under key " +
                      QuotedKey(key);
            return std::nullopt;
        }
        store.emplace(key, std::move(*converted));
    }
    return store;
}

std::string PrefsFile::Serialize(const PrefsStore& store) {
    Json document = Json::object();
    for (const auto& [key, value] : store) {
        std::visit([&](const auto& v) { document[key] = v; }, value);
    }
    // Strings are the game's own, but a stray invalid byte must not stop the save.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<std::filesystem::path> PrefsFile::SetAside(std::string& error) const {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = path_;
        aside += ".bad-" + std::to_string(n);
        if (fs::exists(aside, ec) || ec) {
            continue;
        }
        fs::rename(path_, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        return aside;
    }
    error = "no free name to keep it under";
    return std::nullopt;
}

void PrefsFile::RemoveLeftoverTemp() const {
    std::error_code ec;
    fs::remove(tempPath_, ec);  // what cannot be removed is overwritten by the next save
}

bool PrefsFile::Save(const std::string& text, std::string& error) const {
    if (!WriteTemp(text, error)) {
        RemoveLeftoverTemp();
        return false;
    }
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        error = "cannot rename " + tempPath_.string() + ": " + ErrnoText();
        RemoveLeftoverTemp();
        return false;
    }
    return SyncFolder(error);
}

bool PrefsFile::WriteTemp(const std::string& text, std::string& error) const {
    FileDescriptor file(::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        error = "cannot create " + tempPath_.string() + ": " + ErrnoText();
        return false;
    }
    if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || !file.Close()) {
        error = "cannot write " + tempPath_.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

bool PrefsFile::SyncFolder(std::string& error) const {
    FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) {
        error = "cannot sync folder " + folder_.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace eng
