#pragma once

// A wall clock moved by hand for tests: `now` is what it reads (moved on by `step` after every
// reading, to stand for a real clock that runs between two readings) and `offset` is the zone's
// offset from UTC at every instant.

#include <chrono>

#include "engine/time/ILocalClock.h"

namespace testsupport {

class FakeLocalClock final : public eng::ILocalClock {
public:
    Instant Now() const override {
        const Instant read = now;
        now += step;
        return read;
    }
    std::chrono::seconds ZoneOffsetAt(std::chrono::sys_seconds) const override { return offset; }

    mutable Instant now{};
    std::chrono::nanoseconds step{0};
    std::chrono::seconds offset{0};
};

}  // namespace testsupport
