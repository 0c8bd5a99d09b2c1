#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace eng {

// An exclusive hold on a folder for as long as it lives. Two games on one data folder take
// turns with the temporary files they replace their saves through (the store's and the
// screenshot's) this way: one never truncates, renames or removes the other's file half-way.
// The kernel lets go when a game dies, so a kill never leaves it held. A folder that cannot be
// opened is simply not held: the write that follows reports its own failure.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The held folder, open for reading (to sync it after a rename in it); -1 when not held.
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

}  // namespace eng
