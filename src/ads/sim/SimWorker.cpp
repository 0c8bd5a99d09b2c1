#include "src/ads/sim/SimWorker.h"

#include <utility>

namespace ads::sim {

SimWorker::SimWorker() : thread_([this] { Loop(); }) {}

SimWorker::~SimWorker() {
    {
        const std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SimWorker::Post(Flag cancelled, std::function<void()> job) {
    {
        const std::lock_guard lock(queueMutex_);
        jobs_.push_back({std::move(cancelled), std::move(job)});
        posted_.fetch_add(1, std::memory_order_relaxed);
    }
    wake_.notify_one();
}

void SimWorker::Cancel(const Flag& cancelled) {
    const std::lock_guard lock(runMutex_);
    *cancelled = true;
}

void SimWorker::Flush() {
    // Done is read first: a job that posts another counts it as handed over before it is done.
    if (finished_.load(std::memory_order_acquire) == posted_.load(std::memory_order_relaxed)) {
        return;
    }
    std::unique_lock lock(queueMutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void SimWorker::Loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(queueMutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;  // stopping, and everything handed over has run
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            running_ = true;
        }
        {
            const std::lock_guard run(runMutex_);
            if (!*job.cancelled) {
                job.run();
            }
            job = {};  // what the job held goes before Flush returns
        }
        {
            const std::lock_guard lock(queueMutex_);
            running_ = false;
            finished_.fetch_add(1, std::memory_order_release);
        }
        idle_.notify_all();
    }
}

}  // namespace ads::sim
