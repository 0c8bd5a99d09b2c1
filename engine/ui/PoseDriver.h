#pragma once

// Lets an animator or a tween move, scale and colour an object on top of where the rest of the
// game puts it. The driver remembers the rest pose and what it wrote last: if someone else has
// placed the object since (a layout group, a script moving it off screen before a slide-in), that
// place becomes the new rest pose; if not, the rest pose stays, so restarting an animation from a
// frozen pose does not add its offsets up. One driver per property of an object: two animators
// moving the same object take each other's moves for new rest poses.

#include <optional>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Transform;

class PoseDriver {
public:
    // Puts the object at its rest position plus `offset` (local units: canvas pixels for a
    // widget, world units for a sprite).
    void SetPositionOffset(Transform& transform, Vec2 offset);
    // Scales the object's rest scale by `factor` in x and y.
    void SetScaleFactor(Transform& transform, Vec2 factor);
    // Forgets the rest pose; the next write takes the object's pose as it is.
    void Reset() { *this = PoseDriver{}; }

private:
    bool havePosition_ = false;
    Vec3 restPosition_{};
    Vec3 writtenPosition_{};
    bool haveScale_ = false;
    Vec3 restScale_{1.0f, 1.0f, 1.0f};
    Vec3 writtenScale_{};
};

// The colour of an object's look: its first UI graphic, else its sprite renderer.
std::optional<Color> GetLookColor(const GameObject& object);
// Sets it; returns false when the object has neither.
bool SetLookColor(GameObject& object, Color color);

}  // namespace eng
