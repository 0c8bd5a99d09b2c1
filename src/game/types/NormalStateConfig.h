#pragma once

#include <vector>

#include "src/playfield/LerpType.h"

// One range of normal levels and how they are drawn. Upper bounds are exclusive: a level of
// the range has MinKnifeNumber to MaxKnifeNumber - 1 knives (exactly MinKnifeNumber when both
// are equal); the three frequencies are the chances that the level has coins, pre-placed
// knives and obstacles at all.
struct NormalStateConfig {
    int MinState = 0;  // first level of the range
    int MaxState = 0;  // first level after the range
    int MinKnifeNumber = 0;
    int MaxKnifeNumber = 0;
    int MinTargetRotatingSpeed = 0;  // degrees per second
    int MaxTargetRotatingSpeed = 0;
    float CoinFrequency = 0.0f;
    int minCoinNumber = 0;
    int maxCoinNumber = 0;
    float StaticKnifeFrequency = 0.0f;
    int minStaticKnifeNumber = 0;
    int maxStaticKnifeNumber = 0;
    float ObstacleFrequency = 0.0f;
    int minObstacleNumber = 0;
    int maxObstacleNumber = 0;
    std::vector<LerpType> LerpTypes;  // the curves the target's turns pick from
};
