#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "src/playfield/LerpType.h"

// One boss level. It is played right after the normal level FinishedState and carries that
// same level number; its counts are fixed, only the rotation speed is drawn.
struct BossStateConfig {
    eng::Sprite BossSprite;  // the picture the target wears
    std::string BossName;
    int FinishedState = 0;
    int KnifeNumber = 0;
    int MinRotatingSpeed = 0;  // degrees per second; the upper bound is exclusive
    int MaxRotatingSpeed = 0;
    int CoinNumber = 0;
    int StaticKnifeNumber = 0;
    int ObstacleNumber = 0;
    std::vector<LerpType> LerpTypes;
};
