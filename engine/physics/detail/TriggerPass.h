#pragma once

#ifndef RIMBLADE_PHYSICS_MODULE
#error "engine/physics/detail/ is private to the physics module: include its public headers"
#endif

// Private to the physics module: finds the pairs of a trigger and another collider that
// overlap after a step. Box2D makes no contacts between two bodies that are not dynamic (a
// coin on the turning target and a flying knife are both kinematic), so every pair is found
// here, dynamic ones included, by a bounding-box query and an exact overlap test.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider2D;

namespace physics_detail {

struct BodyRecord;

struct TouchingPair {
    std::uint64_t low = 0;   // the smaller of the two colliders' serials
    std::uint64_t high = 0;  // the larger one
    Collider2D* trigger = nullptr;
    Collider2D* other = nullptr;

    bool SamePair(const TouchingPair& o) const { return low == o.low && high == o.high; }
    bool operator<(const TouchingPair& o) const {
        return low != o.low ? low < o.low : high < o.high;
    }
};

class TriggerPass {
public:
    // Finds the overlapping pairs of this step; begun() then lists those that did not overlap
    // after the previous run. Storage is kept between runs, so a steady game allocates nothing.
    void Run(const std::vector<std::unique_ptr<BodyRecord>>& records);
    const std::vector<TouchingPair>& begun() const { return begun_; }

private:
    void CollectFrom(b2Body& body);
    void Finish();

    std::vector<TouchingPair> current_;
    std::vector<TouchingPair> previous_;
    std::vector<TouchingPair> begun_;
};

}  // namespace physics_detail
}  // namespace eng
