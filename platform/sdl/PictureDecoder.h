#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    // Decodes `files` from now on, on up to `threads` threads of their own, before anything is
    // queued: a picture queued later under one of these files comes from there, ready, or
    // waited for when it is being decoded (DecodeNow takes over those not reached yet). Each
    // file is handed out once; a file queued again is decoded again.
    void DecodeAhead(std::vector<std::filesystem::path> files, unsigned threads);

    // Reads and decodes one file on the calling thread.
    static Picture Decode(const std::filesystem::path& file);

private:
    void Work();
    void WorkAhead();
    // Of a picture queued from the ones decoded ahead: the picture, decoded on this thread when
    // no thread has started on it. Called with the lock held; it is let go while decoding.
    Picture TakeAhead(std::unique_lock<std::mutex>& lock, const std::filesystem::path& file);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::uint64_t, std::filesystem::path>> waiting_;
    std::map<std::uint64_t, Picture> done_;
    std::optional<std::uint64_t> working_;  // the key the worker is decoding
    bool forgetWorking_ = false;
    bool stopping_ = false;  // the workers end at their next look at their queue
    // Decoding ahead: the files not started yet, those being decoded, those ready, the queued
    // pictures that come from them, and the files let go while being decoded.
    std::deque<std::filesystem::path> ahead_;
    std::set<std::filesystem::path> aheadWorking_;
    std::map<std::filesystem::path, Picture> aheadDone_;
    std::map<std::uint64_t, std::filesystem::path> fromAhead_;
    std::set<std::filesystem::path> aheadUnwanted_;
    // Plain threads with their own stop flag: the browser build's C++ library has no
    // std::jthread.
    std::thread worker_;
    std::vector<std::thread> aheadWorkers_;
};

}  // namespace eng
