#pragma once

// The thread a simulated network raises its events on: handed work in order, run in order,
// joined when it ends. A job handed over with a cancel flag is skipped once the flag is set;
// Cancel waits for a job already running to finish.
// Flush lets the frame wait for what it handed over, so the events reach the
// wrapper's queue at the same point of every frame, whatever the threads' timing.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace ads::sim {

class SimWorker {
public:
    using Flag = std::shared_ptr<bool>;  // read and written under the worker's run lock

    SimWorker();
    ~SimWorker();
    SimWorker(const SimWorker&) = delete;
    SimWorker& operator=(const SimWorker&) = delete;

    void Post(Flag cancelled, std::function<void()> job);
    // Sets the flag; no job of it runs after this returns.
    void Cancel(const Flag& cancelled);
    // Returns once every job handed over so far has run (on the worker).
    void Flush();

private:
    void Loop();

    struct Job {
        Flag cancelled;
        std::function<void()> run;
    };
    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::condition_variable idle_;
    bool running_ = false;
    bool stopping_ = false;
    // Jobs handed over and jobs done (run or skipped, and let go of), so that a Flush with
    // nothing outstanding returns without taking the lock.
    std::atomic<std::uint64_t> posted_{0};
    std::atomic<std::uint64_t> finished_{0};
    std::mutex runMutex_;
    std::thread thread_;
};

}  // namespace ads::sim
