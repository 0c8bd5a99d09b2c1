#pragma once

// Plain value types of the 2D physics: how a body moves, how a push is applied, and what a
// ray cast may skip.

namespace eng {

class GameObject;

// Dynamic bodies are moved by the simulation and write their pose back to their object;
// kinematic and static bodies follow their object's transform.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A force acts over the next physics step; an impulse changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

struct RaycastFilter {
    // Colliders of this object are not reported (the caster's own object, for instance).
    const GameObject* ignore = nullptr;
    // Trigger colliders are skipped unless this is set.
    bool hitTriggers = false;
};

}  // namespace eng
