/*
 * Steps a 64-bit linear congruential state and scrambles each old state into 32 output bits, which
 * Unit scales to a fraction.
 */
#include "tools/soundgen/Random.h"

namespace rimblade::soundgen {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

Random::Random(std::uint64_t seed) {
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Random::Next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot; the mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::Unit() {
    return static_cast<double>(Next()) / 4294967296.0;
}

}  // namespace rimblade::soundgen
