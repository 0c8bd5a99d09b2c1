#pragma once

#include <vector>

#include "src/game/types/BossStateConfig.h"
#include "src/game/types/NormalStateConfig.h"

// Which level a play scene holds, worked out from the saved progress and the level content
// alone: the game manager builds that level, and the scene is dressed for it before the game
// manager runs. Any stored value, however odd, gives a level the content holds.
class LevelPlan {
public:
    struct Level {
        int number = 0;
        bool boss = false;
        friend bool operator==(const Level&, const Level&) = default;
    };

    // A last range ending at this level or beyond stands for "and every level after".
    static constexpr int kOpenEnd = 1000000;

    LevelPlan(const std::vector<NormalStateConfig>& ranges,
              const std::vector<BossStateConfig>& bosses)
        : ranges_(ranges), bosses_(bosses) {}

    // The range that builds `level`: the first that holds it, or an open last range for the
    // levels after it; nullptr when none does.
    const NormalStateConfig* RangeFor(int level) const;

    // The level a run resumes at: the stored level checkpoint when a range holds it, else the
    // nearest level a range holds.
    int ResumeLevel(int storedCheckpoint) const;

    // The boss checkpoint to keep, with the run at `current` (0 before a run's first level).
    // One that names a boss of the content stays. Any other value (a boss the content does not
    // have, or the mark left once the last boss was beaten) gives the first boss whose level is
    // not below the level about to be played, and after the marked boss; with none left, the
    // mark of the last boss.
    int BossCheckpoint(int storedBoss, int current, int storedCheckpoint) const;

    // The level the next scene plays: with no level of the run started, the resume level; a
    // boss right after its own level; otherwise the next normal level.
    Level Next(int current, int storedCheckpoint, int bossCheckpoint) const;

    // The mark kept once the boss of this level, the last one, has been beaten.
    static int PassedMark(int finishedState) { return -finishedState; }
    // The boss a mark names as beaten, or 0 when the value is no mark.
    static int MarkedBoss(int storedBoss);

    bool IsBoss(int finishedState) const;

private:
    const std::vector<NormalStateConfig>& ranges_;
    const std::vector<BossStateConfig>& bosses_;
};
