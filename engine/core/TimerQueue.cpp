#include "engine/core/TimerQueue.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
constexpr double kTimeSlack = 1e-6;
}  // namespace

void TimerQueue::Add(Component* owner, std::string_view name, double delay, double rate,
                     std::function<void()> call) {
    Timer timer;
    timer.owner = owner;
    timer.name = name;
    timer.due = time_->frameTime() + (delay > 0.0 ? delay : 0.0);
    timer.repeating = rate >= 0.0;
    timer.rate = rate > 0.0 ? rate : 0.0;
    timer.call = std::move(call);
    if (owner != nullptr) {
        ++owner->timerCount_;
    }
    timers_.push_back(std::move(timer));
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
    if (owner.timerCount_ == 0) {
        return;
    }
    for (Timer& t : timers_) {
        if (!t.cancelled && t.owner == &owner && t.name == name) {
            t.cancelled = true;
            --t.owner->timerCount_;
        }
    }
    if (running_ == 0) {
        Compact();
    }
}

void TimerQueue::CancelAll(const Component& owner) {
    if (owner.timerCount_ == 0) {
        return;
    }
    for (Timer& t : timers_) {
        if (!t.cancelled && t.owner == &owner) {
            t.cancelled = true;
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
    for (const Timer& t : timers_) {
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
    for (Timer& t : timers_) {
        if (!t.cancelled && t.owner != nullptr) {
            --t.owner->timerCount_;
        }
        t.cancelled = true;
    }
    if (running_ == 0) {
        timers_.clear();
    }
}

void TimerQueue::RunDue() {
    ++running_;
    const double now = time_->frameTime();
    const std::size_t count = timers_.size();  // calls added while running wait for next frame
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];  // a deque keeps it in place while calls add timers
        if (t.cancelled || now + kTimeSlack < t.due) {
            continue;
        }
        if (t.repeating) {
            t.due = t.rate > 0.0 ? t.due + t.rate : now;
        } else {
            t.cancelled = true;  // a one-shot call is over once it runs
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
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

std::size_t TimerQueue::pendingCount() const {
    std::size_t n = 0;
    for (const Timer& t : timers_) {
        n += t.cancelled ? 0 : 1;
    }
    return n;
}

}  // namespace eng
