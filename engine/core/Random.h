#pragma once

// The engine's one shared random generator (xorshift128), reproducible from a seed.
//   Range(int a, int b): a <= n < b (a when equal; with a > b, b < n <= a)
//   Range(float a, float b): both ends possible
//   Value(): in [0, 1], both ends possible

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(std::int32_t seed = 0) { InitState(seed); }

    void InitState(std::int32_t seed);
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();
    // The raw next 32 bits.
    std::uint32_t NextUInt();

private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace eng
