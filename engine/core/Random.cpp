#include "engine/core/Random.h"

#include <algorithm>

namespace eng {

void Random::InitState(std::int32_t seed) {
    // The usual way to spread one seed over xorshift128's four words.
    x_ = static_cast<std::uint32_t>(seed);
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    if ((x_ | y_ | z_ | w_) == 0) {
        w_ = 1;
    }
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) {
        return minInclusive;
    }
    const bool reversed = minInclusive > maxExclusive;
    const std::int64_t lo = reversed ? maxExclusive : minInclusive;
    const std::int64_t hi = reversed ? minInclusive : maxExclusive;
    const auto span = static_cast<std::uint64_t>(hi - lo);
    // Multiply-shift keeps the draw unbiased enough for any span below 2^32.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    // Reversed bounds give (max, min]: mirror so the excluded end is the smaller one.
    return reversed ? static_cast<int>(hi - static_cast<std::int64_t>(pick))
                    : static_cast<int>(lo + static_cast<std::int64_t>(pick));
}

float Random::Value() {
    // 24 bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (t >= 1.0f) {
        return maxInclusive;
    }
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    return std::clamp(v, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

}  // namespace eng
