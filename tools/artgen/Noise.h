#pragma once

#include <cstdint>

namespace rimblade::artgen {

// Deterministic lattice noise: the same arguments give the same value on every run and machine.
class Noise {
public:
    // Integer hash mapped to 0..1.
    static float hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
    // Smooth value noise in 0..1, one lattice cell per unit.
    static float value(float x, float y, std::uint32_t seed);
    // Fractal sum of value noise, 0..1; each octave doubles the frequency and halves the weight.
    static float fbm(float x, float y, int octaves, std::uint32_t seed);

    // Distances to the nearest and second-nearest feature point of a jittered grid (one cell per
    // unit), plus an id of the nearest cell; edges of cells are where second - nearest is small.
    struct Cells {
        float nearest;
        float second;
        float id;
    };
    static Cells cells(float x, float y, std::uint32_t seed);
};

// A small deterministic generator for placing stars, sparkles and such.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_((seed * 2654435761u + 0x9E3779B9u) | 1u) {}
    std::uint32_t next();
    // Uniform in [lo, hi].
    float range(float lo, float hi);

private:
    std::uint32_t state_;
};

}  // namespace rimblade::artgen
