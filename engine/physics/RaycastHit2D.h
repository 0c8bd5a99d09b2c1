#pragma once

// The nearest thing a ray met. Empty (false) when it met nothing. The references read empty
// once the collider or its object is destroyed, so a hit may be kept across frames.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace eng {

struct RaycastHit2D {
    Vec2 point{};
    Vec2 normal{};
    float distance = 0.0f;  // from the ray's origin to point
    float fraction = 0.0f;  // distance over the ray's length
    Ref<Collider2D> collider;
    Ref<GameObject> gameObject;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace eng
