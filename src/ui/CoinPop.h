#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

// What a collected coin adds, shown where the player looks: a "+1" rises from the coin and
// fades, and the coin total beside the level label swells and settles. The labels are made
// once and take turns, so collecting coins creates nothing.
class CoinPop : public eng::Cloneable<CoinPop> {
public:
    static constexpr const char* kText = "+1";
    static constexpr const char* kPopId = "pop";
    static constexpr const char* kPulseId = "pulse";
    // The "+1" is on screen this long, rising this far (canvas pixels) from above the coin.
    static constexpr float kPopTime = 0.7f;
    static constexpr float kRise = 120.0f;
    static constexpr float kAboveCoin = 40.0f;
    // The coin total's swell, small enough that its coin stays inside the screen's edge.
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.3f;

    // The "+1" labels, each with its "pop" tween; hidden while they wait.
    std::vector<eng::Ref<eng::Text>> labels;
    // The coin total, with its "pulse" tween.
    eng::Ref<eng::Tween> total;

    void RemapRefs(const eng::CloneMap& map) override;

    // A coin was collected at this point of the world.
    void Show(eng::Vec2 world);

    // Makes the labels under `screen` (the in-game screen, so they go with it) and gives the
    // coin total `coinTotal` its pulse.
    static CoinPop& Build(eng::Scene& scene, eng::GameObject& screen, eng::GameObject& coinTotal);

private:
    static std::string HideCall(std::size_t label);

    std::size_t next_ = 0;
};
