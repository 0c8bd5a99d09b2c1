/*
 * Stores only the local pose and works out world values by walking up the parents. A local setter
 * that really changes something stamps the transform from a clock shared by the scene, and nothing
 * is pushed down to the children. World getters compare the reading they last computed at with the
 * stamps up the chain, and recompute if one is newer. Re-parenting and sibling moves go through
 * DetachRaw and AttachRaw, which stamp as well because a new chain also makes the world values
 * stale.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
// Stricter than == for zeros, as 0.0 and -0.0 differ, and looser for NaN, which matches itself
// when the bits agree. A cached result is thus reused only for identical input, and a NaN does not
// force a recompute each time.
bool SameBits(Vec3 a, Vec3 b) {
    return std::bit_cast<std::array<std::uint32_t, 3>>(a) ==
           std::bit_cast<std::array<std::uint32_t, 3>>(b);
}
}  // namespace

const Mat3& Transform::LocalRotationMatrix() const {
    MatrixCache& c = rotationCache_;
    if (!c.valid || !SameBits(c.euler, localEuler_)) {
        c.matrix = Mat3::FromEuler(localEuler_);
        c.euler = localEuler_;
        c.valid = true;
    }
    return c.matrix;
}

const Mat3& Transform::LocalLinearMatrix() const {
    MatrixCache& c = linearCache_;
    if (!c.valid || !SameBits(c.euler, localEuler_) || !SameBits(c.scale, localScale_)) {
        // Scale is applied first, along the object's own axes, and then the rotation.
        c.matrix = LocalRotationMatrix() * Mat3::Scale(localScale_);
        c.euler = localEuler_;
        c.scale = localScale_;
        c.valid = true;
    }
    return c.matrix;
}

const Mat3& Transform::LocalLinearInverse() const {
    MatrixCache& c = inverseCache_;
    if (!c.valid || !SameBits(c.euler, localEuler_) || !SameBits(c.scale, localScale_)) {
        c.matrix = LocalLinearMatrix().Inverse();
        c.euler = localEuler_;
        c.scale = localScale_;
        c.valid = true;
    }
    return c.matrix;
}

std::uint64_t Transform::ChangeReading() const {
    return owner_->scene_->transformClock_;
}

void Transform::Touch() {
    // Incrementing first makes the stamp newer than every reading taken before. A value read at 7
    // is stale after a change stamped 8, while one recomputed at 8 stands, since 8 > 8 is false.
    changedAt_ = ++owner_->scene_->transformClock_;
}

bool Transform::UnchangedSince(std::uint64_t reading) const {
    if (reading == 0) {
        return false;
    }
    // The whole chain is checked because a parent's change is stamped on the parent alone. This
    // makes setters cheap and puts the cost, which grows with depth, on reading.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t->changedAt_ > reading) {
            return false;
        }
    }
    return true;
}

void Transform::SetLocalPosition(Vec3 local) {
    // Writing back the same value leaves the stamp alone, so the world values kept throughout the
    // subtree stay valid.
    if (!SameBits(local, localPosition_)) {
        localPosition_ = local;
        Touch();
    }
}

void Transform::SetLocalRotation(float zDegrees) {
    SetLocalEulerRaw({localEuler_.x, localEuler_.y, NormalizeAngle(zDegrees)});
}

// Stores the angles as given, so callers bring them into range first.
void Transform::SetLocalEulerRaw(Vec3 normalized) {
    if (!SameBits(normalized, localEuler_)) {
        localEuler_ = normalized;
        Touch();
    }
}

void Transform::SetLocalScale(Vec3 scale) {
    if (!SameBits(scale, localScale_)) {
        localScale_ = scale;
        Touch();
    }
}

bool Transform::ChainIsFlat() const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t->localEuler_.x != 0.0f || t->localEuler_.y != 0.0f) {
            return false;
        }
    }
    return true;
}

Mat3 Transform::worldRotation() const {
    Mat3 r = LocalRotationMatrix();
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        // Each parent multiplies from the left, so the innermost rotation acts on a vector first.
        r = p->LocalRotationMatrix() * r;
    }
    return r;
}

Mat3 Transform::localToWorldLinear() const {
    if (parent_ == nullptr) {
        return LocalLinearMatrix();
    }
    if (!UnchangedSince(linearAt_)) {
        Mat3 m = LocalLinearMatrix();
        for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
            m = p->LocalLinearMatrix() * m;
        }
        worldLinear_ = m;
        linearAt_ = ChangeReading();
    }
    return worldLinear_;
}

Vec3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    if (!UnchangedSince(positionAt_)) {
        // The parent maps the point, since the local position is expressed in its space; this
        // object's own rotation and scale play no part.
        worldPosition_ = parent_->TransformPoint(localPosition_);
        positionAt_ = ChangeReading();
    }
    return worldPosition_;
}

void Transform::SetPosition(Vec3 world) {
    // With an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
    if (parent_ == nullptr) {
        return localEuler_;
    }
    if (!UnchangedSince(eulerAt_)) {
        worldEuler_ = WorldEulerFromChain();
        eulerAt_ = ChangeReading();
    }
    return worldEuler_;
}

Vec3 Transform::WorldEulerFromChain() const {
    bool parentsTurn = false;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        parentsTurn = parentsTurn || p->localEuler_ != Vec3{};
    }
    if (!parentsTurn) {
        return localEuler_;  // the authored angles, not an equivalent set read off a matrix
    }
    if (ChainIsFlat()) {
        // Turning about z only (the common case): sum the angles, free of matrix rounding.
        float z = 0.0f;
        for (const Transform* t = this; t != nullptr; t = t->parent_) {
            z += t->localEuler_.z;
        }
        // A child at 20 under a parent at 350 sums to 370 and reports 10.
        return {0.0f, 0.0f, NormalizeAngle(z)};
    }
    return worldRotation().ToEuler();
}

void Transform::SetRotation(float worldZDegrees) {
    // On a flat chain the parent's angle is simply subtracted: world 10 under a parent at 350
    // gives -340, stored as 20. Otherwise the call below replaces the full world rotation, and any
    // x or y tilt is lost.
    if (ChainIsFlat()) {
        const float parentZ = parent_ ? parent_->eulerAngles().z : 0.0f;
        SetLocalEulerRaw({localEuler_.x, localEuler_.y, NormalizeAngle(worldZDegrees - parentZ)});
        return;
    }
    SetEulerAngles({0.0f, 0.0f, worldZDegrees});
}

void Transform::SetEulerAngles(Vec3 worldDegrees) {
    if (parent_ == nullptr) {
        SetLocalEulerAngles(worldDegrees);
        return;
    }
    // Only the parents need to be flat here, because this object's own tilt is being replaced
    // anyway.
    if (worldDegrees.x == 0.0f && worldDegrees.y == 0.0f && parent_->ChainIsFlat()) {
        SetLocalEulerRaw({0.0f, 0.0f, NormalizeAngle(worldDegrees.z - parent_->eulerAngles().z)});
        return;
    }
    // The transpose of a rotation matrix is its inverse, so this takes the parents' turn out of
    // the wanted world rotation.
    const Mat3 local = parent_->worldRotation().Transposed() * Mat3::FromEuler(worldDegrees);
    SetLocalEulerRaw(local.ToEuler());
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    SetLocalEulerRaw(
        {NormalizeAngle(degrees.x), NormalizeAngle(degrees.y), NormalizeAngle(degrees.z)});
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        // Rotation is ignored: a child turned 90 degrees about z under a parent scaled (2, 1, 1)
        // reports (2, 1, 1), although its y axis is the one stretched.
        s = s.Scaled(p->localScale_);
    }
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 inParent = LocalLinearMatrix() * local + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost parent first, the reverse of TransformPoint, then removes this object's
    // offset before its rotation and scale.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return LocalLinearInverse() * (inParent - localPosition_);
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    return worldRotation() * local;
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    // Only rotation is undone, so the vector's length is kept whatever the scales are.
    return worldRotation().Transposed() * world;
}

Vec3 Transform::TransformVector(Vec3 local) const {
    return localToWorldLinear() * local;
}

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    SetParent(newParent ? &newParent->transform() : nullptr, worldPositionStays);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) {
        return;  // no change, or a loop
    }
    // Activity and world pose must be read before detaching, since afterwards they would no longer
    // reflect the old parent.
    const bool wasActive = owner_->activeInHierarchy();
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    DetachRaw();
    AttachRaw(newParent, newParent ? newParent->children_.size() : 0);
    // When the world pose is not kept, the local values stay as they are and the object moves with
    // its new parent's space.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 3 under a parent scale of 2 becomes local 1.5. On an axis where the parent's
        // scale is 0 no quotient exists, so the world scale is used as the local one.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    owner_->scene().OnReparented(*owner_, wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    // Saved because DetachRaw clears parent_.
    Transform* p = parent_;
    DetachRaw();
    // The limit is taken after detaching, when the list is one shorter. With three children,
    // SetAsLastSibling asks for 3 and gets 2, the end of the remaining two.
    AttachRaw(p, std::min(index, p->children_.size()));
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(parent_->children_.size());
    }
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        // An object being destroyed can still be in the list, so it is passed over in favour of a
        // live one with the same name.
        if (child->gameObject().name() == childName && !child->gameObject().isDestroying()) {
            return child;
        }
    }
    return nullptr;
}

// Counts a transform as its own child; for SetParent this check rejects any descendant as the new
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachRaw() {
    if (parent_ != nullptr) {
        // Erasing keeps the order of the other siblings, each later one moving down an index.
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        Touch();
        owner_->RefreshChain();
    }
}

// Expects a detached transform and an index no larger than the new parent's child count. With a
// null parent the object becomes a root and the index is unused.
void Transform::AttachRaw(Transform* newParent, std::size_t index) {
    parent_ = newParent;
    Touch();
    if (newParent != nullptr) {
        auto& siblings = newParent->children_;
        // Room for a busy parent's children at once (a target with its pieces, rim objects and
        // every knife stuck in it), so that a child added in play does not grow the list.
        constexpr std::size_t kFirstCapacity = 32;
        if (siblings.capacity() == 0) {
            siblings.reserve(kFirstCapacity);
        }
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
        // The parent is told about the kinds in the whole attached subtree, not just this object's
        // own.
        newParent->owner_->ShareKindsUp(owner_->subtreeKinds_);
    }
    owner_->RefreshChain();
}

}  // namespace eng
