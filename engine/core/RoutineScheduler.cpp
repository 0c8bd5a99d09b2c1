/*
 * Drives coroutines through a vector of entries kept in start order. Start takes ownership of the
 * outermost frame and runs its first step at once; a step ends by recording what it waits for or
 * by destroying the frame, and later Resume passes pick the entries that are due. A step may
 * itself start or stop routines, so entries are addressed by index, a running one is only flagged,
 * and dead ones stay in place until no step is in progress.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// Game time is summed from frame steps; allow for the rounding of those sums.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    Entry entry;
    entry.root = routine.Release();
    // The leaf begins as the root itself; awaiting an inner routine moves it there, so Step can
    // resume the innermost frame directly.
    entry.root.promise().ownWait.leaf = entry.root;
    entry.owner = &owner;
    entry.id = nextId_++;
    ++owner.routineCount_;
    entries_.push_back(entry);
    // Entries are only compacted between phases, never while a step runs, so the index holds.
    Step(entries_.size() - 1);
    return RoutineId{entry.id};
}

void RoutineScheduler::Step(std::size_t index) {
    entries_[index].running = true;
    std::coroutine_handle<> leaf = entries_[index].root.promise().ownWait.leaf;
    ++resuming_;
    leaf.resume();
    --resuming_;
    // Looked up again because the step may have started routines and made the vector reallocate.
    Entry& entry = entries_[index];
    entry.running = false;
    if (entry.stopped || entry.root.done()) {
        Finish(entry);
    } else {
        Record(entry);
    }
}

void RoutineScheduler::Record(Entry& entry) {
    const RoutineWait& wait = entry.root.promise().ownWait;
    entry.kind = wait.kind;
    entry.askedFrame = time_->frameCount();
    entry.askedStep = time_->fixedStepCount();
    entry.wakeTime = time_->frameTime() + wait.seconds;
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.owner != nullptr) {
        --entry.owner->routineCount_;
        entry.owner = nullptr;
    }
    if (entry.root) {
        entry.root.destroy();
        entry.root = {};
    }
    hasDead_ = true;
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (!entry.root || entry.stopped) {
        return;
    }
    // The owner is dropped even while the step still runs, so the later Finish neither lowers the
    // count twice nor touches a component that may be gone.
    if (entry.owner != nullptr) {
        --entry.owner->routineCount_;
        entry.owner = nullptr;
    }
    if (entry.running) {
        entry.stopped = true;  // the running step finishes; it is freed when it suspends
    } else {
        Finish(entry);
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& entry : entries_) {
        if (entry.id == id.value) {
            StopEntry(entry);
            return;
        }
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (Entry& entry : entries_) {
        if (entry.owner == &owner) {
            StopEntry(entry);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (Entry& entry : entries_) {
        StopEntry(entry);
    }
    if (resuming_ == 0) {
        Compact();
    }
}

bool RoutineScheduler::Due(const Entry& entry, bool fixedPhase) const {
    if (!entry.root || entry.running || entry.stopped) {
        return false;
    }
    if (fixedPhase) {
        return entry.kind == WaitKind::FixedStep && entry.askedStep < time_->fixedStepCount();
    }
    // A wait asked for in frame 10 is first considered in frame 11, even one of zero seconds.
    if (entry.kind == WaitKind::FixedStep || entry.askedFrame >= time_->frameCount()) {
        return false;
    }
    // Half a second asked for at 2.0 is due from 2.499999 on.
    return entry.kind == WaitKind::NextFrame || time_->frameTime() + kTimeSlack >= entry.wakeTime;
}

void RoutineScheduler::Resume(bool fixedPhase) {
    // The count is fixed first, so routines started during this pass are not visited by it.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Due(entries_[i], fixedPhase)) {
            Step(i);
        }
    }
    if (resuming_ == 0 && hasDead_) {
        Compact();
    }
}

void RoutineScheduler::ResumeAfterFixedStep() {
    Resume(true);
}

void RoutineScheduler::ResumeAfterUpdate() {
    Resume(false);
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    hasDead_ = false;
}

std::size_t RoutineScheduler::activeCount() const {
    std::size_t n = 0;
    for (const Entry& entry : entries_) {
        n += (entry.root && !entry.stopped) ? 1 : 0;
    }
    return n;
}

}  // namespace eng
