/*
 * Runs calls at or after a due time measured in frame time. Add files a timer, and RunDue, meant
 * to be called once per frame, fires those whose time has come. Ending a timer has two steps: it
 * is first marked cancelled, then Compact removes it once no RunDue is on the stack, so calls may
 * add or cancel timers while the loop is running. Each owner's timerCount_ matches its uncancelled
 * timers, so whatever marks one cancelled also lowers the count.
 */
#include "engine/core/TimerQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// Lets a timer due at 2.0 fire on a frame whose summed time came out as 1.9999995 instead of one
// frame later.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void TimerQueue::Add(Component* owner, std::string_view name, double delay, double rate,
                     Callback<void()> call) {
    Timer& timer = size_ < timers_.size() ? timers_[size_] : timers_.emplace_back();
    ++size_;
    timer.owner = owner;
    timer.name.assign(name);
    timer.due = time_->frameTime() + (delay > 0.0 ? delay : 0.0);
    // A negative rate means a single call; a rate of 0 repeats on every RunDue.
    timer.repeating = rate >= 0.0;
    timer.rate = rate > 0.0 ? rate : 0.0;
    timer.cancelled = false;
    timer.call = std::move(call);
    if (owner != nullptr) {
        ++owner->timerCount_;
    }
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
    if (owner.timerCount_ == 0) {
        return;
    }
    for (std::size_t i = 0; i < size_; ++i) {
        Timer& t = timers_[i];
        if (!t.cancelled && t.owner == &owner && t.name == name) {
            t.cancelled = true;
            hasCancelled_ = true;
            --t.owner->timerCount_;
        }
    }
    // Inside a running call the slots must not move, so RunDue compacts when it finishes.
    if (running_ == 0) {
        Compact();
    }
}

void TimerQueue::CancelAll(const Component& owner) {
    if (owner.timerCount_ == 0) {
        return;
    }
    for (std::size_t i = 0; i < size_; ++i) {
        Timer& t = timers_[i];
        if (!t.cancelled && t.owner == &owner) {
            t.cancelled = true;
            hasCancelled_ = true;
            --t.owner->timerCount_;
        }
    }
    if (running_ == 0) {
        Compact();
    }
}

bool TimerQueue::Has(const Component& owner, std::string_view name) const {
    if (owner.timerCount_ == 0) {
        return false;
    }
    for (std::size_t i = 0; i < size_; ++i) {
        const Timer& t = timers_[i];
        if (!t.cancelled && t.owner == &owner && t.name == name) {
            return true;
        }
    }
    return false;
}

bool TimerQueue::HasAny(const Component& owner) const {
    return owner.timerCount_ > 0;
}

void TimerQueue::Clear() {
    for (std::size_t i = 0; i < size_; ++i) {
        Timer& t = timers_[i];
        if (!t.cancelled && t.owner != nullptr) {
            --t.owner->timerCount_;
        }
        // If a call clears the queue, the RunDue loop goes on over these slots and skips them by
        // this mark.
        t.cancelled = true;
        hasCancelled_ = true;
    }
    if (running_ == 0) {
        Compact();
    }
}

void TimerQueue::RunDue() {
    ++running_;
    const double now = time_->frameTime();
    const std::size_t count = size_;  // calls added while running wait for next frame
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];  // a deque keeps it in place while calls add timers
        if (t.cancelled || now + kTimeSlack < t.due) {
            continue;
        }
        if (t.repeating) {
            // Stepping from the due time rather than from now keeps the rhythm: due 1.0 at rate
            // 0.5, run at 1.3, is next due at 1.5. A late timer still runs once per pass and
            // catches up over the following frames.
            t.due = t.rate > 0.0 ? t.due + t.rate : now;
        } else {
            // Marked before the call, so that a call which cancels its own name does not lower the
            // count twice, and Has no longer reports it.
            t.cancelled = true;  // a one-shot call is over once it runs
            hasCancelled_ = true;
            if (t.owner != nullptr) {
                --t.owner->timerCount_;
            }
        }
        t.call();
    }
    --running_;
    if (running_ == 0) {
        Compact();
    }
}

void TimerQueue::Compact() {
    if (!hasCancelled_) {
        return;  // every timer in use still runs: nothing moves
    }
    hasCancelled_ = false;
    const auto end = timers_.begin() + static_cast<std::ptrdiff_t>(size_);
    // Keeps the remaining timers in the order they were added, which is the order they run in.
    const auto live =
        std::remove_if(timers_.begin(), end, [](const Timer& t) { return t.cancelled; });
    for (auto it = live; it != end; ++it) {
        it->owner = nullptr;
        it->name.clear();
        it->call = nullptr;  // lets go of what the call held at once
        it->cancelled = true;
    }
    size_ = static_cast<std::size_t>(live - timers_.begin());
}

std::size_t TimerQueue::pendingCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        n += timers_[i].cancelled ? 0 : 1;
    }
    return n;
}

}  // namespace eng
