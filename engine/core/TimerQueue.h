#pragma once

// Delayed and repeating calls of one engine, run after the routines each frame. A call may
// belong to a component under a name (Invoke, InvokeRepeating) or to the engine itself
// (delayed destruction). Calls run whether or not their component's object is active; they end
// when cancelled or when the component is destroyed.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"

namespace eng {

class Component;
class Time;

class TimerQueue {
public:
    explicit TimerQueue(const Time& time) : time_(&time) {}

    void Add(Component* owner, std::string_view name, double delay, double rate,
             Callback<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool Has(const Component& owner, std::string_view name) const;
    bool HasAny(const Component& owner) const;
    void Clear();

    void RunDue();
    std::size_t pendingCount() const;

private:
    struct Timer {
        Component* owner = nullptr;
        std::string name;
        double due = 0.0;
        double rate = 0.0;  // repeating when > 0
        bool repeating = false;
        bool cancelled = false;
        Callback<void()> call;
    };
    void Compact();

    const Time* time_;
    // The first size_ are in use. It stays in place while a call adds timers, and the slots
    // past size_ are kept for later calls (with their names' storage), so that a steady game
    // adds its delayed calls without taking memory.
    std::deque<Timer> timers_;
    std::size_t size_ = 0;
    int running_ = 0;
    bool hasCancelled_ = false;  // a timer in use is over; the next compaction takes it out
};

}  // namespace eng
