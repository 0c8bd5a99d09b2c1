/*
 * Keeps a Box2D world in step with game objects through one body record per object that has an
 * attached collider or rigidbody. Attaching and detaching mostly edits records and marks them
 * changed; fixtures, body type and mass catch up at the record's next Refresh. A step therefore
 * refreshes the records, advances Box2D, copies poses back to the transforms, and only then finds
 * and delivers trigger events. Attached components and records point at each other with raw
 * pointers, so links are reset before a record or the world goes away.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/PhysicsLink.h"
#include "engine/physics/detail/TriggerPass.h"

namespace eng {

using physics_detail::BodyRecord;
using physics_detail::LinkOf;
using physics_detail::PhysicsLink;

namespace {

// Box2D's solver passes per step: more of them make contacts stiffer and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Rays longer than this are cut: Box2D needs a finite end point.
constexpr float kLongestRay = 10000.0f;

// The fixture carries its collider's address as user data. Detach destroys a collider's fixtures
// before letting it go, so the address does not outlive the attachment.
Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// Keeps the nearest fixture the ray meets, skipping what the filter excludes and any shape
// the ray starts inside (the caster's own collider).
class NearestHit final : public b2RayCastCallback {
public:
    NearestHit(b2Vec2 origin, const RaycastFilter& filter) : origin_(origin), filter_(filter) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const Collider2D* collider = ColliderOf(*fixture);
        // TestPoint is false for Box2D edge shapes, which have no inside, so an edge is not
        // skipped by that test.
        if ((fixture->IsSensor() && !filter_.hitTriggers) ||
            (filter_.ignore != nullptr && &collider->gameObject() == filter_.ignore) ||
            fixture->TestPoint(origin_)) {
            return -1.0f;  // not this one; go on with the ray unclipped
        }
        fixture_ = fixture;
        point_ = point;
        normal_ = normal;
        fraction_ = fraction;
        // Returning the fraction clips the ray here. Box2D reports fixtures in no set order, but
        // after a hit at 0.6 it can only report nearer ones, so the last hit stored is the
        // nearest.
        return fraction;
    }

    b2Fixture* fixture_ = nullptr;
    b2Vec2 point_{};
    b2Vec2 normal_{};
    float fraction_ = 1.0f;

private:
    b2Vec2 origin_;
    const RaycastFilter& filter_;
};

using PendingTrigger = std::pair<Ref<Collider2D>, Ref<Collider2D>>;

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& self) : owner(self) {}

    PhysicsWorld& owner;
    Engine* engine = nullptr;  // the engine it is installed on, if any
    b2World world{b2Vec2(0.0f, kDefaultGravity)};
    // Held by pointer so that a record keeps its address when the vector grows or is reordered;
    // links and the bodies' user data refer to it.
    std::vector<std::unique_ptr<BodyRecord>> records;
    physics_detail::TriggerPass triggers;
    // A member rather than a local so its storage is reused from step to step.
    std::vector<PendingTrigger> pending;
    std::uint64_t nextSerial = 1;

    static BodyRecord* RecordOn(const GameObject& object);
    BodyRecord& RecordFor(GameObject& object);
    void ReleaseIfEmpty(BodyRecord& record);
    void DeliverTriggers();
    void CutLinks();
};

// Finds the object's record through its components' links, as no separate map exists. A component
// that is not attached, such as a second rigidbody, has no record and the scan goes on. Null means
// nothing on the object is attached.
BodyRecord* PhysicsWorld::Impl::RecordOn(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (auto* collider = c.As<Collider2D>()) {
            if (LinkOf(*collider).record) {
                return LinkOf(*collider).record;
            }
        } else if (auto* body = c.As<Rigidbody2D>()) {
            if (LinkOf(*body).record) {
                return LinkOf(*body).record;
            }
        }
    }
    return nullptr;
}

// CreateBody needs the object set first, because it reads the pose and active state from it. A new
// record has no rigidbody yet, so its body starts out static.
BodyRecord& PhysicsWorld::Impl::RecordFor(GameObject& object) {
    if (BodyRecord* existing = RecordOn(object)) {
        return *existing;
    }
    auto record = std::make_unique<BodyRecord>();
    record->object = &object;
    record->index = records.size();
    physics_detail::CreateBody(world, *record);
    records.push_back(std::move(record));
    return *records.back();
}

// Drops the body once neither a rigidbody nor a collider uses it. The record may be freed here, so
// callers must not touch it afterwards.
void PhysicsWorld::Impl::ReleaseIfEmpty(BodyRecord& record) {
    if (record.rigidbody != nullptr || !record.colliders.empty()) {
        return;
    }
    world.DestroyBody(record.body);
    const std::size_t index = record.index;
    // Fills the gap with the last record instead of shifting the rest. Removing index 1 of 5 moves
    // record 4 to slot 1 and sets its index to 1; without that update its own later removal would
    // free the wrong record.
    std::swap(records[index], records.back());
    records[index]->index = index;
    records.pop_back();  // frees the record
}

// Runs after the Box2D step has ended, since Box2D does not allow bodies or fixtures to be created
// or destroyed during it.
void PhysicsWorld::Impl::DeliverTriggers() {
    pending.clear();
    for (const physics_detail::TouchingPair& pair : triggers.begun()) {
        pending.emplace_back(pair.trigger, pair.other);
    }
    // Handlers may disable, destroy or create colliders: each pair is checked when its turn
    // comes, and the list is not touched by what they do.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Ref<Collider2D> trigger = pending[i].first;
        const Ref<Collider2D> other = pending[i].second;
        if (!trigger || !other || !trigger->isActiveAndEnabled() || !other->isActiveAndEnabled()) {
            continue;
        }
        trigger->gameObject().SendTriggerEnter2D(*other);
        // The first handler may have destroyed either collider. Only that stops the second call; a
        // collider merely disabled by the first handler is still reported.
        if (trigger && other) {
            other->gameObject().SendTriggerEnter2D(*trigger);
        }
    }
    pending.clear();
}

// Makes components that outlive the world forget it, so that their own destructors do not call
// Detach on a dead object.
void PhysicsWorld::Impl::CutLinks() {
    for (const auto& record : records) {
        for (Collider2D* collider : record->colliders) {
            LinkOf(*collider).Reset();
        }
        if (record->rigidbody != nullptr) {
            LinkOf(*record->rigidbody).Reset();
        }
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::PhysicsWorld(Engine& engine) : PhysicsWorld() {
    impl_->engine = &engine;
    engine.Services().Register<PhysicsWorld>(this);
    engine.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine* engine = impl_->engine) {
        engine->RemoveSystem(*this);
        // Another world may have been registered since; its entry must stay.
        if (engine->Services().Get<PhysicsWorld>() == this) {
            engine->Services().Unregister<PhysicsWorld>();
        }
    }
    impl_->CutLinks();
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) {
    return engine.Services().Get<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    return physics_detail::FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(physics_detail::ToB2(gravity));
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->records.size();
}

void PhysicsWorld::SyncTransforms() {
    for (const auto& record : impl_->records) {
        physics_detail::Refresh(*record);
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    for (const auto& record : impl_->records) {
        physics_detail::WriteBack(*record);
    }
    // Comes after the write-back, so trigger handlers see the transforms as this step left them.
    impl_->triggers.Run(impl_->records);
    impl_->DeliverTriggers();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                   const RaycastFilter& filter) {
    const float length = direction.Length();
    // Written as negated comparisons so that NaN is turned away too. Checking before the sync
    // spares an unusable ray its cost; RaycastAsSynced checks again because it can be called
    // directly.
    if (!(length > 0.0f) || !(distance > 0.0f) || !std::isfinite(length)) {
        return {};
    }
    SyncTransforms();
    return RaycastAsSynced(origin, direction, distance, filter);
}

RaycastHit2D PhysicsWorld::RaycastAsSynced(Vec2 origin, Vec2 direction, float distance,
                                           const RaycastFilter& filter) {
    const float length = direction.Length();
    if (!(length > 0.0f) || !(distance > 0.0f) || !std::isfinite(length)) {
        return {};
    }
    const float reach = std::min(distance, kLongestRay);
    const b2Vec2 from = physics_detail::ToB2(origin);
    // The direction need not be a unit vector. For (3, 4) and a reach of 10 the length is 5, the
    // factor 2, and the end point lies (6, 8) from the origin.
    const b2Vec2 to = physics_detail::ToB2(origin + direction * (reach / length));
    NearestHit nearest(from, filter);
    impl_->world.RayCast(&nearest, from, to);
    if (nearest.fixture_ == nullptr) {
        return {};
    }
    Collider2D* collider = ColliderOf(*nearest.fixture_);
    RaycastHit2D hit;
    hit.point = physics_detail::FromB2(nearest.point_);
    hit.normal = physics_detail::FromB2(nearest.normal_);
    hit.fraction = nearest.fraction_;
    // The fraction refers to the ray after the cut. With a distance of 20000 the reach is 10000,
    // so a hit at 0.5 is 5000 away.
    hit.distance = nearest.fraction_ * reach;
    hit.collider = collider;
    hit.gameObject = &collider->gameObject();
    return hit;
}

void PhysicsWorld::Attach(Collider2D& collider) {
    PhysicsLink& link = LinkOf(collider);
    if (link.attached()) {
        return;
    }
    BodyRecord& record = impl_->RecordFor(collider.gameObject());
    record.colliders.push_back(&collider);
    // Also keeps Refresh from returning early, so an active object's new collider gets its
    // fixtures at the next step or sync even if the object has not moved.
    record.massChanged = true;
    link.world = this;
    link.record = &record;
    // Each attachment takes a new number, so a collider that is detached and attached again does
    // not get its old one back.
    link.serial = impl_->nextSerial++;
    link.hasFixtures = false;
    link.shapeChanged = true;
    // Ray hits and trigger reports hand out Refs to the collider and its object; their life
    // records are made now, with the object, so a steady game never makes one mid-step.
    const Ref<Collider2D> colliderHandle(collider);
    const Ref<GameObject> objectHandle(collider.gameObject());
}

void PhysicsWorld::Detach(Collider2D& collider) {
    PhysicsLink& link = LinkOf(collider);
    if (link.world != this || link.record == nullptr) {
        return;
    }
    BodyRecord& record = *link.record;
    // Must come before the link is reset, because RemoveFixtures relies on the link's hasFixtures
    // flag to know there is something to remove.
    physics_detail::RemoveFixtures(record, collider);
    std::erase(record.colliders, &collider);
    record.massChanged = true;
    link.Reset();
    impl_->ReleaseIfEmpty(record);
}

void PhysicsWorld::Attach(Rigidbody2D& rigidbody) {
    PhysicsLink& link = LinkOf(rigidbody);
    if (link.attached()) {
        return;
    }
    BodyRecord& record = impl_->RecordFor(rigidbody.gameObject());
    if (record.rigidbody != nullptr) {
        return;  // one body per object: a second rigidbody stays out of the world
    }
    record.rigidbody = &rigidbody;
    // The body may still be static here. This flag makes the next Refresh of an active object
    // compare body types, switch to the rigidbody's kind and, if that is dynamic, start it with
    // the pending velocities.
    record.massChanged = true;
    link.world = this;
    link.record = &record;
}

void PhysicsWorld::Detach(Rigidbody2D& rigidbody) {
    PhysicsLink& link = LinkOf(rigidbody);
    if (link.world != this || link.record == nullptr) {
        return;
    }
    BodyRecord& record = *link.record;
    // If colliders remain, the record stays and its body turns static at the next Refresh;
    // otherwise the release below removes it.
    record.rigidbody = nullptr;
    record.massChanged = true;
    link.Reset();
    impl_->ReleaseIfEmpty(record);
}

}  // namespace eng
