#pragma once

// The 2D physics world of one engine: a service components find through the engine's registry
// and a system the engine steps every 0.02 s.
//
// Each step: bodies that are not dynamic take their pose from their object's world transform
// (so children of a turning object turn with it), the simulation advances, dynamic bodies
// write their position and angle back, and the trigger pass reports each pair of a trigger and
// another collider that began to overlap: Component::OnTriggerEnter2D on both objects, once per
// pair, unless both bodies are static (kinematic against kinematic counts). Queries sync the
// non-dynamic bodies first, so a ray cast in Update sees what the player sees.
// Objects inactive in the hierarchy have their bodies switched off; destroyed ones lose them.

#include <cstddef>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;
class Engine;
class Rigidbody2D;

class PhysicsWorld final : public ISystem {
public:
    static constexpr float kDefaultGravity = -9.81f;

    // A world of its own (benchmarks, tools); components do not find it.
    PhysicsWorld();
    // Registers the world as the engine's physics service and as one of its systems; it must
    // be destroyed before the engine, and unregisters itself then.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world serving an engine's components, or nullptr when it has none.
    static PhysicsWorld* Of(Engine& engine);

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // One physics step of dt seconds (the engine calls it through FixedStep).
    void Step(float dt);
    void FixedStep(float dt) override { Step(dt); }

    // The nearest collider on the ray from origin along direction within distance. Triggers
    // and shapes that contain the origin are not reported. The bodies are brought to their
    // objects first (SyncTransforms).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                         const RaycastFilter& filter = {});
    // The same against the bodies as the last SyncTransforms or step left them: for rays cast
    // one after another, after one SyncTransforms, with nothing moved in between.
    RaycastHit2D RaycastAsSynced(Vec2 origin, Vec2 direction, float distance,
                                 const RaycastFilter& filter = {});

    // Brings every non-dynamic body to its transform and every collider up to date.
    void SyncTransforms();

    // Bodies in the world (one per object with a body or a collider).
    std::size_t bodyCount() const;

    // Used by the physics components.
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void Attach(Rigidbody2D& rigidbody);
    void Detach(Rigidbody2D& rigidbody);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
