#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>

#include "platform/sdl/SdlSurface.h"

namespace eng {

// Decodes picture files into surfaces on a worker thread of its own, in the order they were
// queued, once Start() is called; Take() hands over a picture, waiting for the worker when it is
// on that very file and decoding it on the calling thread when the worker has not reached it.
// Each picture is decoded once. A picture that cannot be read comes back empty with the reason.
class PictureDecoder {
public:
    struct Picture {
        SdlSurface surface;  // null when the file could not be decoded
        std::string error;
    };

    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // `key` names the picture in Take and Forget; a key already queued is queued again.
    void Queue(std::uint64_t key, std::filesystem::path file);
    // The worker starts on the queue (at once when it is already running).
    void Start();
    bool started() const { return worker_.joinable(); }
    // The picture of `key`, decoded now if need be; empty with a reason for an unknown key.
    Picture Take(std::uint64_t key);
    // Decodes the waiting pictures among `keys` now, side by side on up to `threads` threads
    // (the calling one among them), so that Take finds them ready: a frame that shows many new
    // pictures at once waits for the longest one only.
    void DecodeNow(std::span<const std::uint64_t> keys, unsigned threads);
    // The picture of `key` is no longer wanted: not decoded, or dropped once it is.
    void Forget(std::uint64_t key);

    // Reads and decodes one file on the calling thread.
    static Picture Decode(const std::filesystem::path& file);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::uint64_t, std::filesystem::path>> waiting_;
    std::map<std::uint64_t, Picture> done_;
    std::optional<std::uint64_t> working_;  // the key the worker is decoding
    bool forgetWorking_ = false;
    bool stopping_ = false;  // the worker ends at its next look at the queue
    // A plain thread with its own stop flag: the browser build's C++ library has no std::jthread.
    std::thread worker_;
};

}  // namespace eng
