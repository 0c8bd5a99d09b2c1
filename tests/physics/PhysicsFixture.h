/*
 * Gives each physics test its own engine and world, so nothing carries over between tests. Objects
 * are made in the scene first and then given colliders and a body as components; tests step the
 * world or cast rays and compare names, which is why the names matter.
 */
#pragma once

// A small engine with a physics world and helpers to put bodies and colliders in its scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

// Notes the name of every collider its object starts to touch.
class TriggerLog : public eng::Cloneable<TriggerLog> {
public:
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        met.push_back(other.gameObject().name());
    }
    // In the order of entering; a name appears again if its collider enters again.
    std::vector<std::string> met;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = eng::Time::kFixedDeltaTime;

    eng::Engine engine;
    // Declared after the engine it is built on, so it is also destroyed before it.
    eng::PhysicsWorld physics{engine};

    eng::Scene& scene() { return engine.scene(); }

    eng::GameObject& Object(const std::string& name, eng::Vec2 at,
                            eng::GameObject* parent = nullptr) {
        eng::GameObject& o = scene().CreateObject(name, parent);
        o.transform().SetPosition(at);
        return o;
    }
    // Takes the full size: {2, 1} at (0, 3) has its lower edge at 2.5.
    eng::BoxCollider2D& Box(eng::GameObject& o, eng::Vec2 size, bool trigger = false) {
        auto& box = o.AddComponent<eng::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    eng::CircleCollider2D& Circle(eng::GameObject& o, float radius) {
        auto& circle = o.AddComponent<eng::CircleCollider2D>();
        circle.SetRadius(radius);
        return circle;
    }
    eng::Rigidbody2D& Body(eng::GameObject& o, eng::RigidbodyType2D type) {
        auto& body = o.AddComponent<eng::Rigidbody2D>();
        body.SetBodyType(type);
        return body;
    }
    // The object's name the ray meets first, or "" for nothing.
    std::string FirstMet(eng::Vec2 from, eng::Vec2 direction, float distance = 20.0f) {
        const eng::RaycastHit2D hit = physics.Raycast(from, direction, distance);
        // A miss has to be tested first, as there is then no object to name.
        return hit ? hit.gameObject->name() : std::string();
    }
    // Steps the physics alone, without running an engine frame.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.Step(kStep);
        }
    }
};

}  // namespace physicstest
