/*
 * Loads, saves and sets aside the preference store on disk, with POSIX calls wherever bytes must
 * be durable. Loading screens the file by existence and size, then hands its bytes to PrefsReader,
 * which decides between Loaded and Bad. Saving takes text from Serialize, checks its size before
 * touching the disk, and then writes, renames and syncs under one folder lock. Failures come back
 * as text in an error string, built from errno or an error_code, and the write and sync helpers
 * are shared by saving and by copying a file aside.
 */
#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/FolderLock.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Reads errno as it stands at the call, so callers build their message before any cleanup that
// could overwrite it.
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
    // The source is left with -1, which its destructor skips, so the descriptor is closed once.
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a failing close (a delayed write error) is seen.
    bool Close() {
        const int fd = fd_;
        // Forgotten before the close and whatever its outcome: the destructor must not close the
        // same number again, since the system may have given it to another file by then.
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
        // A write may take fewer bytes than asked. Of 100 bytes with 60 taken, the next round
        // starts at byte 60 with 40 left. An interrupted call is simply repeated.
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

// Writes `text` to `path` and makes it durable. False with `error` set on failure.
bool WriteSynced(const fs::path& path, const std::string& text, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        error = "cannot create " + path.string() + ": " + ErrnoText();
        return false;
    }
    // The order matters: the sync needs a descriptor that is still open, and the close comes last
    // so its result counts too. The chain stops at the first failure, leaving that step's errno
    // for the message.
    if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || !file.Close()) {
        error = "cannot write " + path.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

std::optional<std::string> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    // An empty file is no failure: copying nothing marks the output stream, not `in`, so the
    // result is an empty string and PrefsReader gets to report it.
    if (!in || in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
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
    // Bad is set up front, so each early return below needs to fill in just the problem; Loaded
    // replaces it once the reader has accepted the text.
    result.status = Status::Bad;
    const std::uintmax_t size = fs::file_size(path_, ec);
    if (ec) {
        result.problem = "cannot be read (" + ec.message() + ")";
        return result;
    }
    // Checked before reading, so an oversized file is never pulled into memory. A file of exactly
    // kMaxFileSize bytes passes.
    if (size > kMaxFileSize) {
        result.problem = "is too large (" + std::to_string(size) + " bytes)";
        return result;
    }
    const std::optional<std::string> bytes = ReadAll(path_);
    if (!bytes) {
        result.problem = "cannot be read";
        return result;
    }
    // Entries of the wrong type do not make the file Bad: the status is Loaded and they travel in
    // wrongEntries.
    if (auto read = PrefsReader::Read(*bytes, result.problem)) {
        result.status = Status::Loaded;
        result.store = std::move(read->store);
        result.wrongEntries = std::move(read->wrong);
    }
    return result;
}

std::string PrefsFile::Serialize(const PrefsStore& store) {
    Json document = Json::object();
    for (const auto& entry : store) {
        // The visitor gets the int or the string itself, so the JSON type follows the alternative
        // the entry holds.
        std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
    }
    // Strings are the game's own, but a stray invalid byte must not stop the save.
    std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // The size includes the final newline, as it will on disk. The compact text may still be too
    // large; Save then refuses it.
    if (text.size() > kMaxFileSize) {
        text = document.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    }
    return text;
}

std::filesystem::path PrefsFile::AsidePath(int n) const {
    fs::path aside = path_;
    // Appends to the file name without a separator, giving "prefs.json.bad-1" for 1.
    aside += ".bad-" + std::to_string(n);
    return aside;
}

std::optional<int> PrefsFile::FreeAsideNumber(std::string& error) const {
    std::error_code ec;
    for (int n = 1; n < kMaxAsideFiles; ++n) {
        // A name whose check failed is not taken as free; the search moves on to the next number.
        if (!fs::exists(AsidePath(n), ec) && !ec) {
            return n;
        }
    }
    error = "no free name to keep it under";
    return std::nullopt;
}

std::optional<std::filesystem::path> PrefsFile::SetAside(std::string& error) const {
    const std::optional<int> n = FreeAsideNumber(error);
    if (!n) {
        return std::nullopt;
    }
    std::error_code ec;
    fs::rename(path_, AsidePath(*n), ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return AsidePath(*n);
}

std::optional<std::filesystem::path> PrefsFile::CopyAside(std::string& error) const {
    const std::optional<int> n = FreeAsideNumber(error);
    if (!n) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = ReadAll(path_);
    if (!bytes) {
        error = "cannot read " + path_.string();
        return std::nullopt;
    }
    // With .bad-1 and .bad-2 present, n is 3 and .bad-2 is compared. If that copy cannot be read,
    // the comparison is false and a new copy is made.
    if (*n > 1 && ReadAll(AsidePath(*n - 1)) == bytes) {
        return AsidePath(*n - 1);
    }
    // Syncing the file covers its bytes; the folder sync covers its new name.
    if (!WriteSynced(AsidePath(*n), *bytes, error) || !SyncFolder(error)) {
        return std::nullopt;
    }
    return AsidePath(*n);
}

void PrefsFile::RemoveLeftoverTemp() const {
    const FolderLock lock(folder_);  // not another game's save under way
    std::error_code ec;
    fs::remove(tempPath_, ec);  // what cannot be removed is overwritten by the next save
}

bool PrefsFile::Save(const std::string& text, std::string& error) const {
    if (!LoadsWhole(text, error)) {
        return false;
    }
    // Held until the function returns, so the temporary file's write, its rename or removal, and
    // the folder sync all happen under one lock.
    const FolderLock lock(folder_);
    std::error_code ignored;
    if (!WriteSynced(tempPath_, text, error)) {
        fs::remove(tempPath_, ignored);
        return false;
    }
    // Both names are in the same folder, so the rename replaces the old file in one step, and a
    // reader finds either the old content or the new.
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        error = "cannot rename " + tempPath_.string() + ": " + ErrnoText();
        fs::remove(tempPath_, ignored);
        return false;
    }
    // The folder held open for the lock makes the rename durable.
    return SyncFolder(error, lock.Descriptor());
}

bool PrefsFile::LoadsWhole(const std::string& text, std::string& error) {
    // Serialize writes one object of integers and strings, which a load always takes; its size
    // is what can still stand in the way.
    if (text.size() > kMaxFileSize) {
        error = "the store has grown to " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxFileSize) + " a start reads back; the file on disk is kept";
        return false;
    }
    return true;
}

bool PrefsFile::SyncFolder(std::string& error, int openFolder) const {
    // Owns just a descriptor opened here. With a caller's descriptor it holds -1, so the
    // destructor leaves the caller's one open.
    FileDescriptor opened(
        openFolder >= 0 ? -1 : ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int folder = openFolder >= 0 ? openFolder : opened.Get();
    if (folder < 0 || ::fsync(folder) != 0) {
        error = "cannot sync folder " + folder_.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace eng
