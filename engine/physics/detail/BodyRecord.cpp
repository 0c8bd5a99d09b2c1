#include "engine/physics/detail/BodyRecord.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsLink.h"
#include "engine/physics/detail/Shapes.h"

namespace eng::physics_detail {

namespace {

struct Pose {
    Vec2 position;
    float rotation;  // degrees, as the transform reports it
};

// The transform's answers stand while nothing on its chain changes.
const TransformReading& ReadTransform(BodyRecord& record) {
    const Transform& t = record.object->transform();
    TransformReading& r = record.reading;
    if (!t.UnchangedSince(r.at)) {
        r.position = t.position().xy();
        r.rotation = t.rotation();
        const Vec3 s = t.lossyScale();
        r.scale = {s.x, s.y};
        r.at = t.ChangeReading();
    }
    return r;
}

Pose ReadPose(BodyRecord& record) {
    const TransformReading& r = ReadTransform(record);
    return {r.position, r.rotation};
}

void PlaceBody(b2Body& body, const Pose& pose) {
    body.SetTransform(ToB2(pose.position), pose.rotation * kDeg2Rad);
}

void RememberWritten(BodyRecord& record, const Pose& pose) {
    record.writtenPosition = pose.position;
    record.writtenRotation = pose.rotation;
    record.hasWritten = true;
}

// What the step asks of the body without looking at it.
void NoteBodyState(BodyRecord& record) {
    const b2Body& body = *record.body;
    record.writesBack = body.IsEnabled() && body.GetType() == b2_dynamicBody;
    record.kinematic = body.GetType() == b2_kinematicBody;
}

void NoteSensors(BodyRecord& record) {
    record.hasSensors = false;
    for (const b2Fixture* f = record.body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        record.hasSensors = record.hasSensors || f->IsSensor();
    }
}

Vec2 WorldScale(BodyRecord& record) {
    return ReadTransform(record).scale;
}

bool BuildsFixtures(Collider2D& collider) {
    return collider.isActiveAndEnabled();
}

void RebuildFixtures(BodyRecord& record, Collider2D& collider) {
    RemoveFixtures(record, collider);
    PhysicsLink& link = LinkOf(collider);
    if (BuildsFixtures(collider)) {
        FixtureSink sink(*record.body, collider, record.scale, collider.isTrigger());
        collider.BuildShapes(sink);
        link.hasFixtures = sink.added() > 0;
    }
    link.shapeChanged = false;
    record.massChanged = true;
    NoteSensors(record);
}

void RefreshFixtures(BodyRecord& record, bool rescaled) {
    for (Collider2D* collider : record.colliders) {
        const PhysicsLink& link = LinkOf(*collider);
        const bool wanted = BuildsFixtures(*collider);
        if (rescaled || link.shapeChanged || wanted != link.hasFixtures) {
            RebuildFixtures(record, *collider);
        }
    }
}

// Box2D resets the mass on many changes (kind, fixtures); it is applied last, after them.
void ApplyMass(BodyRecord& record) {
    record.massChanged = false;
    if (record.body->GetType() != b2_dynamicBody || record.rigidbody == nullptr) {
        return;
    }
    MassSink sink(record.scale);
    for (const Collider2D* collider : record.colliders) {
        collider->BuildShapes(sink);  // disabled colliders too: the inertia stays
    }
    const b2MassData data = sink.ForMass(record.rigidbody->mass());
    record.body->SetMassData(&data);
}

void StartPendingMotion(BodyRecord& record) {
    PhysicsLink& link = LinkOf(*record.rigidbody);
    record.body->SetLinearVelocity(ToB2(link.pendingVelocity));
    record.body->SetAngularVelocity(link.pendingAngularVelocity * kDeg2Rad);
    link.pendingVelocity = {};
    link.pendingAngularVelocity = 0.0f;
}

void RefreshType(BodyRecord& record) {
    const b2BodyType wanted = WantedType(record);
    b2Body& body = *record.body;
    if (body.GetType() == wanted) {
        return;
    }
    TakePoseFromTransform(record);
    body.SetType(wanted);
    if (wanted == b2_dynamicBody) {
        StartPendingMotion(record);
    } else {
        // Bodies that are not dynamic follow their transform and never drift on their own.
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0.0f);
    }
    record.massChanged = true;
    NoteBodyState(record);
}

void RefreshPose(BodyRecord& record, const Pose& pose) {
    b2Body& body = *record.body;
    if (body.GetType() != b2_dynamicBody) {
        if (body.GetPosition() != ToB2(pose.position) ||
            body.GetAngle() != pose.rotation * kDeg2Rad) {
            PlaceBody(body, pose);
        }
        return;
    }
    if (!record.hasWritten || pose.position != record.writtenPosition ||
        pose.rotation != record.writtenRotation) {
        PlaceBody(body, pose);  // the game moved the object: the body follows
        RememberWritten(record, pose);
    }
}

bool Touches(const b2Body& body) {
    for (const b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        if (edge->contact->IsTouching()) {
            return true;
        }
    }
    return false;
}

// A kinematic body here only follows its transform: its velocity stays zero. Alone, it would be
// an island of its own that every step solves for nothing (it stays where it is, its proxies
// already moved with it). Asleep it seeds no island; a dynamic body that begins or ends touching
// it wakes it, so it joins that body's island as it did awake, and while it touches one it is
// left awake, so the islands form in the same order.
void RestIfIdleKinematic(b2Body& body) {
    if (body.GetType() == b2_kinematicBody && body.IsAwake() && !Touches(body)) {
        body.SetAwake(false);
    }
}

}  // namespace

b2BodyType WantedType(const BodyRecord& record) {
    if (record.rigidbody == nullptr) {
        return b2_staticBody;
    }
    switch (record.rigidbody->bodyType()) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

void CreateBody(b2World& world, BodyRecord& record) {
    const Pose pose = ReadPose(record);
    b2BodyDef def;
    def.type = WantedType(record);
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * kDeg2Rad;
    def.allowSleep = false;  // moving a static body would not wake a sleeping one
    def.enabled = record.object->activeInHierarchy();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    record.body = world.CreateBody(&def);
    record.scale = WorldScale(record);
    record.massChanged = true;
    record.hasWritten = false;
    record.refreshedActive = def.enabled;
    record.stale = true;
    NoteBodyState(record);
    record.hasSensors = false;
    if (def.type == b2_dynamicBody) {
        StartPendingMotion(record);
        RememberWritten(record, pose);
    }
}

void TakePoseFromTransform(BodyRecord& record) {
    const Pose pose = ReadPose(record);
    PlaceBody(*record.body, pose);
    RememberWritten(record, pose);
}

void Refresh(BodyRecord& record) {
    const bool active = record.object->activeInHierarchy();
    const bool settingsStand =
        active == record.refreshedActive && !record.stale && !record.massChanged;
    if (settingsStand &&
        (!active || record.object->transform().UnchangedSince(record.refreshedAt))) {
        if (active && record.kinematic) {
            RestIfIdleKinematic(*record.body);  // a step may have woken it
        }
        return;
    }
    b2Body& body = *record.body;
    if (body.IsEnabled() != active) {
        body.SetEnabled(active);
        NoteBodyState(record);
    }
    record.refreshedActive = active;
    if (!active) {
        return;  // the rest waits until the object is active again
    }
    const TransformReading& reading = ReadTransform(record);
    const bool rescaled = reading.scale != record.scale;
    record.scale = reading.scale;
    // Only moved: the colliders and the rigidbody have nothing new.
    if (!settingsStand || rescaled) {
        RefreshFixtures(record, rescaled);
        RefreshType(record);
        if (record.massChanged || rescaled) {
            ApplyMass(record);
        }
        body.SetGravityScale(record.rigidbody ? record.rigidbody->gravityScale() : 1.0f);
    }
    RefreshPose(record, {reading.position, reading.rotation});
    RestIfIdleKinematic(body);
    record.refreshedAt = reading.at;
    record.stale = false;
}

void WriteBack(BodyRecord& record) {
    if (!record.writesBack) {
        return;
    }
    const b2Body& body = *record.body;
    Transform& t = record.object->transform();
    t.SetPosition(FromB2(body.GetPosition()));
    t.SetRotation(body.GetAngle() * kRad2Deg);
    const TransformReading& reading = ReadTransform(record);
    RememberWritten(record, {reading.position, reading.rotation});
    // The pose it wrote is the one the body has: a refresh now would find nothing to do.
    if (!record.stale && !record.massChanged && reading.scale == record.scale) {
        record.refreshedAt = reading.at;
    }
}

void RemoveFixtures(BodyRecord& record, Collider2D& collider) {
    PhysicsLink& link = LinkOf(collider);
    if (!link.hasFixtures) {
        return;
    }
    const auto tag = reinterpret_cast<std::uintptr_t>(&collider);
    b2Fixture* fixture = record.body->GetFixtureList();
    while (fixture != nullptr) {
        b2Fixture* next = fixture->GetNext();
        if (fixture->GetUserData().pointer == tag) {
            record.body->DestroyFixture(fixture);
        }
        fixture = next;
    }
    link.hasFixtures = false;
    record.massChanged = true;
    NoteSensors(record);
}

}  // namespace eng::physics_detail
