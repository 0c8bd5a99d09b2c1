#pragma once

// What the simulated networks have to deliver, each at a game time: delivered at one point of
// the frame (Run, called from the frame's input step), never inside the call that scheduled
// it. What is scheduled while a Run delivers waits for the next frame's.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace ads::sim {

class SimScheduler {
public:
    void At(double time, std::function<void()> deliver) {
        pending_.emplace(Key{time, next_++}, std::move(deliver));
    }
    void Run(double now) {
        std::vector<std::function<void()>> due;
        while (!pending_.empty() && pending_.begin()->first.time <= now) {
            due.push_back(std::move(pending_.begin()->second));
            pending_.erase(pending_.begin());
        }
        for (std::function<void()>& deliver : due) {
            deliver();
        }
    }

private:
    struct Key {
        double time;
        std::uint64_t sequence;
        bool operator<(const Key& o) const {
            return time != o.time ? time < o.time : sequence < o.sequence;
        }
    };
    std::map<Key, std::function<void()>> pending_;
    std::uint64_t next_ = 0;
};

}  // namespace ads::sim
