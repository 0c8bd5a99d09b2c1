#pragma once

// What happens to the files of one folder, as the kernel tells it (inotify): a file created,
// written and closed, or renamed into place. Read with a deadline, so a test can wait for the
// moment a game starts writing its screenshot and stop it right there.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace killtest {

struct FolderEvent {
    enum class Kind { Created, Closed, MovedIn } kind;
    std::string name;
};

class FolderWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit FolderWatch(const std::filesystem::path& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(),
                                            IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderWatch() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return fd_ >= 0; }

    // The next event, or nothing once `deadline` has passed.
    std::optional<FolderEvent> Next(Clock::time_point deadline) {
        while (used_ >= filled_) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return std::nullopt;
            }
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
            filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
            used_ = 0;
        }
        const auto* event = reinterpret_cast<const inotify_event*>(buffer_ + used_);
        used_ += sizeof(inotify_event) + event->len;
        FolderEvent seen{FolderEvent::Kind::Created, event->len > 0 ? event->name : ""};
        if (event->mask & IN_CLOSE_WRITE) {
            seen.kind = FolderEvent::Kind::Closed;
        } else if (event->mask & IN_MOVED_TO) {
            seen.kind = FolderEvent::Kind::MovedIn;
        }
        return seen;
    }

private:
    int fd_;
    alignas(inotify_event) char buffer_[16 * 1024];
    std::size_t filled_ = 0;
    std::size_t used_ = 0;
};

}  // namespace killtest
