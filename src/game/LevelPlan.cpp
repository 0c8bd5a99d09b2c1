/*
 * Decides which level or boss follows, purely from the configured lists and the numbers passed in.
 * A stored boss value is either a boss's own number, still due, or a negative number marking that
 * boss as passed.
 */
#include "src/game/LevelPlan.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Widened first, because the difference of two distant ints can overflow an int.
std::int64_t Distance(int a, int b) {
    const std::int64_t d = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
    return d < 0 ? -d : d;
}

}  // namespace

// Ranges are half-open: with 1 to 20, level 19 is inside and 20 is not. Only a last range reaching
// kOpenEnd also takes the levels beyond its end.
const NormalStateConfig* LevelPlan::RangeFor(int level) const {
    for (const NormalStateConfig& range : ranges_) {
        if (range.MinState <= level && level < range.MaxState) {
            return &range;
        }
    }
    if (!ranges_.empty() && ranges_.back().MaxState >= kOpenEnd &&
        level >= ranges_.back().MaxState) {
        return &ranges_.back();
    }
    return nullptr;
}

int LevelPlan::ResumeLevel(int storedCheckpoint) const {
    if (RangeFor(storedCheckpoint) != nullptr) {
        return storedCheckpoint;
    }
    int nearest = storedCheckpoint;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const NormalStateConfig& range : ranges_) {
        if (range.MaxState <= range.MinState) {
            continue;  // holds no level
        }
        // For ranges 1-10 and 20-30, checkpoint 14 clamps to 9 and 20, at distances 5 and 6, so 9
        // wins. A tie keeps the earlier range.
        const int held = std::clamp(storedCheckpoint, range.MinState, range.MaxState - 1);
        if (Distance(held, storedCheckpoint) < best) {
            best = Distance(held, storedCheckpoint);
            nearest = held;
        }
    }
    return nearest;
}

int LevelPlan::MarkedBoss(int storedBoss) {
    // The most negative int has no positive counterpart, and no boss level is that far out.
    if (storedBoss >= 0 || storedBoss == std::numeric_limits<int>::min()) {
        return 0;
    }
    return -storedBoss;
}

bool LevelPlan::IsBoss(int finishedState) const {
    return std::any_of(bosses_.begin(), bosses_.end(), [finishedState](const BossStateConfig& b) {
        return b.FinishedState == finishedState;
    });
}

int LevelPlan::BossCheckpoint(int storedBoss, int current, int storedCheckpoint) const {
    if (bosses_.empty() || IsBoss(storedBoss)) {
        return storedBoss;
    }
    const int from = current == 0 ? ResumeLevel(storedCheckpoint) : current;
    const int marked = MarkedBoss(storedBoss);
    // With bosses 5, 10 and 15, a stored -5 and current level 3, boss 5 is skipped and 10
    // returned. The first match is the nearest only while the list ascends.
    const int passed = IsBoss(marked) ? marked : std::numeric_limits<int>::min();
    for (const BossStateConfig& boss : bosses_) {
        if (boss.FinishedState >= from && boss.FinishedState > passed) {
            return boss.FinishedState;
        }
    }
    return PassedMark(bosses_.back().FinishedState);
}

LevelPlan::Level LevelPlan::Next(int current, int storedCheckpoint, int bossCheckpoint) const {
    if (current == 0) {
        return {ResumeLevel(storedCheckpoint), false};
    }
    // A boss shares its number with the normal level before it: at 10 with checkpoint 10 the boss
    // comes next, otherwise level 11.
    if (current == bossCheckpoint) {
        return {current, true};
    }
    return {current < std::numeric_limits<int>::max() ? current + 1 : current, false};
}
