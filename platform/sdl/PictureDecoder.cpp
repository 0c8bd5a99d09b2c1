/*
 * Reads picture files and decodes them, on other threads where it can, and hands each result over
 * by key. Queue puts a picture either in waiting_, which Work empties in order, or in fromAhead_,
 * which ties the key to a file that the WorkAhead threads handle. Take looks in fromAhead_ first,
 * then in done_, then in waiting_. The queues, result maps and flags are guarded by mutex_, which
 * is released while a file is decoded, and changed_ wakes waiters for queued work, finished
 * pictures and stopping.
 */
#include "platform/sdl/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/render/TextureFile.h"

namespace eng {

PictureDecoder::PictureDecoder() {
    // The decoders are set up here, once, before any thread uses them.
    IMG_Init(IMG_INIT_PNG);
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that a worker between testing the flag and going to sleep cannot
        // miss the wake-up. A decode under way is finished before its join returns.
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : aheadWorkers_) {
        worker.join();
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

void PictureDecoder::Queue(std::uint64_t key, std::filesystem::path file) {
    {
        std::lock_guard lock(mutex_);
        const bool ahead = std::find(ahead_.begin(), ahead_.end(), file) != ahead_.end() ||
                           aheadWorking_.contains(file) || aheadDone_.contains(file);
        // A file decoded ahead serves one key at a time. If key 2 queues a file that key 1 has
        // claimed and not yet taken, key 2 goes to waiting_ and is decoded separately.
        const bool claimed =
            std::any_of(fromAhead_.begin(), fromAhead_.end(),
                        [&file](const auto& entry) { return entry.second == file; });
        if (ahead && !claimed) {
            fromAhead_[key] = std::move(file);
        } else {
            waiting_.emplace_back(key, std::move(file));
        }
    }
    changed_.notify_all();
}

void PictureDecoder::DecodeAhead(std::vector<std::filesystem::path> files, unsigned threads) {
    {
        std::lock_guard lock(mutex_);
        for (std::filesystem::path& file : files) {
            ahead_.push_back(std::move(file));
        }
    }
    // Moving the paths out leaves files.size() as it was. With 3 files, 8 threads become 3 and 0
    // become 1.
    const std::size_t count = std::min<std::size_t>(std::max(threads, 1u), files.size());
    for (std::size_t i = 0; i < count; ++i) {
        aheadWorkers_.emplace_back([this] { WorkAhead(); });
    }
}

PictureDecoder::Picture PictureDecoder::TakeAhead(std::unique_lock<std::mutex>& lock,
                                                  const std::filesystem::path& file) {
    if (const auto waiting = std::find(ahead_.begin(), ahead_.end(), file);
        waiting != ahead_.end()) {
        // Removed before the lock is let go, so no ahead worker can pick the same entry.
        ahead_.erase(waiting);
        lock.unlock();
        return Decode(file);
    }
    changed_.wait(lock, [&] { return !aheadWorking_.contains(file); });
    const auto done = aheadDone_.find(file);
    if (done == aheadDone_.end()) {
        return Picture{nullptr, "no picture is waiting under that name"};
    }
    Picture picture = std::move(done->second);
    aheadDone_.erase(done);
    return picture;
}

void PictureDecoder::Start() {
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { Work(); });
    }
}

PictureDecoder::Picture PictureDecoder::Decode(const std::filesystem::path& file) {
    Picture picture;
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(file, bytes, picture.error)) {
        return picture;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream reads straight from bytes, which must outlive the load; the 1 makes IMG_Load_RW
    // close the stream.
    picture.surface.reset(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
    if (picture.surface == nullptr) {
        picture.error = file.string() + ": cannot decode image: " + IMG_GetError();
    }
    return picture;
}

PictureDecoder::Picture PictureDecoder::Take(std::uint64_t key) {
    std::unique_lock lock(mutex_);
    if (const auto ahead = fromAhead_.find(key); ahead != fromAhead_.end()) {
        // Moved to a local because TakeAhead uses the path by reference after the map entry is
        // gone.
        const std::filesystem::path file = std::move(ahead->second);
        fromAhead_.erase(ahead);
        return TakeAhead(lock, file);
    }
    // An idle worker leaves working_ empty, which differs from any key, so this waits only while
    // the worker is on this very key.
    changed_.wait(lock, [&] { return working_ != key; });
    if (const auto found = done_.find(key); found != done_.end()) {
        Picture picture = std::move(found->second);
        done_.erase(found);
        return picture;
    }
    const auto queued = std::find_if(waiting_.begin(), waiting_.end(),
                                     [key](const auto& entry) { return entry.first == key; });
    if (queued == waiting_.end()) {
        return Picture{nullptr, "no picture is waiting under that name"};
    }
    const std::filesystem::path file = std::move(queued->second);
    waiting_.erase(queued);
    lock.unlock();
    return Decode(file);
}

void PictureDecoder::DecodeNow(std::span<const std::uint64_t> keys, unsigned threads) {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> jobs;
    {
        std::lock_guard lock(mutex_);
        for (const std::uint64_t key : keys) {
            // One decoded ahead that no thread has reached is decoded here with the others.
            if (const auto ahead = fromAhead_.find(key); ahead != fromAhead_.end()) {
                const auto waiting = std::find(ahead_.begin(), ahead_.end(), ahead->second);
                if (waiting != ahead_.end()) {
                    ahead_.erase(waiting);
                    jobs.emplace_back(key, std::move(ahead->second));
                    fromAhead_.erase(ahead);
                }
                // One being decoded or ready stays in fromAhead_ for Take to collect.
                continue;
            }
            const auto queued =
                std::find_if(waiting_.begin(), waiting_.end(),
                             [key](const auto& entry) { return entry.first == key; });
            if (queued != waiting_.end()) {
                jobs.push_back(std::move(*queued));
                waiting_.erase(queued);
            }
        }
    }
    std::vector<Picture> pictures(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // The counter gives each index to one thread, so the threads write to separate
            // elements and need no lock.
            pictures[i] = Decode(jobs[i].second);
        }
    };
    {
        // The helpers are joined however this block is left.
        struct Helpers {
            std::vector<std::thread> running;
            ~Helpers() {
                for (std::thread& thread : running) {
                    thread.join();
                }
            }
        } helpers;
        // The calling thread works too: 4 threads and 6 jobs make 3 helpers, 4 threads and 2 jobs
        // make 1, and no jobs make none.
        const std::size_t helperCount =
            std::min<std::size_t>(std::max(threads, 1u) - 1, jobs.size() > 0 ? jobs.size() - 1 : 0);
        for (std::size_t i = 0; i < helperCount; ++i) {
            helpers.running.emplace_back(work);
        }
        work();
    }
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        done_[jobs[i].first] = std::move(pictures[i]);
    }
}

void PictureDecoder::Forget(std::uint64_t key) {
    std::lock_guard lock(mutex_);
    if (const auto ahead = fromAhead_.find(key); ahead != fromAhead_.end()) {
        const std::filesystem::path file = std::move(ahead->second);
        fromAhead_.erase(ahead);
        std::erase(ahead_, file);
        aheadDone_.erase(file);
        if (aheadWorking_.contains(file)) {
            aheadUnwanted_.insert(file);
        }
        return;
    }
    done_.erase(key);
    std::erase_if(waiting_, [key](const auto& entry) { return entry.first == key; });
    // The worker holds this picture outside the lock, so it is told to drop the result when done.
    if (working_ == key) {
        forgetWorking_ = true;
    }
}

void PictureDecoder::Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (waiting_.empty()) {
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            continue;
        }
        auto [key, file] = std::move(waiting_.front());
        waiting_.pop_front();
        working_ = key;
        // Cleared under the same lock that sets working_, so a Forget during an earlier decode
        // does not discard this picture.
        forgetWorking_ = false;
        lock.unlock();
        Picture picture = Decode(file);
        lock.lock();
        if (!forgetWorking_) {
            done_[key] = std::move(picture);
        }
        working_.reset();
        changed_.notify_all();
    }
}

void PictureDecoder::WorkAhead() {
    std::unique_lock lock(mutex_);
    // Unlike Work, this ends when ahead_ runs dry instead of waiting, since DecodeAhead fills the
    // queue before it starts its threads.
    while (!stopping_ && !ahead_.empty()) {
        std::filesystem::path file = std::move(ahead_.front());
        ahead_.pop_front();
        aheadWorking_.insert(file);
        lock.unlock();
        Picture picture = Decode(file);
        lock.lock();
        aheadWorking_.erase(file);
        if (aheadUnwanted_.erase(file) == 0) {
            aheadDone_[std::move(file)] = std::move(picture);
        }
        // Wakes a TakeAhead that waits for this file.
        changed_.notify_all();
    }
}

}  // namespace eng
