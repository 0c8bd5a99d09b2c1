#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A knife the player throws. Until the flight and its hit test exist, the knife only keeps
// what the game manager asked of it, so the match flow can be followed.
class DynamicKnifeController : public eng::Cloneable<DynamicKnifeController> {
public:
    // Set at the throw when the knife's path meets a knife; cleared on a revive.
    bool hitOtherKnife = false;

    // Glide to the throw position `pos` over `time` seconds.
    void MoveToPosition(eng::Vec2 pos, float time);
    // Throw the knife straight up at `speed` units per second.
    void MoveUp(float speed);

    // What the game manager asked so far.
    int moveToPositionCalls() const { return moveToPositionCalls_; }
    eng::Vec2 lastMoveTarget() const { return lastMoveTarget_; }
    float lastMoveTime() const { return lastMoveTime_; }
    int moveUpCalls() const { return moveUpCalls_; }
    float lastUpSpeed() const { return lastUpSpeed_; }

private:
    int moveToPositionCalls_ = 0;
    eng::Vec2 lastMoveTarget_;
    float lastMoveTime_ = 0.0f;
    int moveUpCalls_ = 0;
    float lastUpSpeed_ = 0.0f;
};
