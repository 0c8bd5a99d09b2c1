#pragma once

// Keeps the started routines of one engine and resumes them at the frame's points: after each
// physics step (WaitFixedStep) and after Update (WaitNextFrame, WaitForSeconds). Routines are
// resumed in the order they were started. A routine whose owner's object is deactivated or
// destroyed is stopped: if it is running, the step finishes and it is never resumed again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Component;
class Time;

class RoutineScheduler {
public:
    // Room for the routines of a busy level from the start, so that starting one in play does
    // not grow the list.
    explicit RoutineScheduler(const Time& time) : time_(&time) { entries_.reserve(kFirstCapacity); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    void StopAll();

    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();

    std::size_t activeCount() const;

private:
    static constexpr std::size_t kFirstCapacity = 64;
    struct Entry {
        Routine::Handle root;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        WaitKind kind = WaitKind::NextFrame;
        double wakeTime = 0.0;
        std::int64_t askedFrame = 0;
        std::int64_t askedStep = 0;
        bool running = false;
        bool stopped = false;
    };

    // Runs one step of entries_[index]; afterwards records its wait or frees it.
    void Step(std::size_t index);
    void Record(Entry& entry);
    void Finish(Entry& entry);
    void StopEntry(Entry& entry);
    bool Due(const Entry& entry, bool fixedPhase) const;
    void Resume(bool fixedPhase);
    void Compact();

    const Time* time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;
    bool hasDead_ = false;
};

}  // namespace eng
