#include "src/playfield/DynamicKnifeController.h"

void DynamicKnifeController::MoveToPosition(eng::Vec2 pos, float time) {
    ++moveToPositionCalls_;
    lastMoveTarget_ = pos;
    lastMoveTime_ = time;
}

void DynamicKnifeController::MoveUp(float speed) {
    ++moveUpCalls_;
    lastUpSpeed_ = speed;
}
