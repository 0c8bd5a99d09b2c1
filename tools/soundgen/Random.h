#pragma once

#include <cstdint>

namespace rimblade::soundgen {

// A small deterministic generator (PCG32): the same seed gives the same sounds on every run.
class Random {
public:
    explicit Random(std::uint64_t seed);
    std::uint32_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [-1, 1): white noise.
    double Bipolar() { return Unit() * 2.0 - 1.0; }

private:
    std::uint64_t state_ = 0;
};

}  // namespace rimblade::soundgen
