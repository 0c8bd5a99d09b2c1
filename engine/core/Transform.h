#pragma once

// Position, rotation and scale of a scene object relative to its parent, and the ordered list
// of its children. World values are derived from the parent chain when asked for, and the world
// position, angles and linear matrix are kept until something on the chain changes (every answer is
// the one a fresh walk up the chain would give, bit for bit). Angles are degrees and always
// reported in [0, 360).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // World pose.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, position().z)); }
    // World rotation about z (the screen's turning axis), in [0, 360).
    float rotation() const { return eulerAngles().z; }
    void SetRotation(float worldZDegrees);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 worldDegrees);
    // Product of the scales up the parent chain (exact unless rotations mix non-uniform scales).
    Vec3 lossyScale() const;

    // Pose relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 local);
    void SetLocalPosition(Vec2 local) { SetLocalPosition(Vec3(local, localPosition_.z)); }
    float localRotation() const { return localEuler_.z; }
    void SetLocalRotation(float zDegrees);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);

    // Turns about the object's own z axis by the given degrees.
    void Rotate(float zDegrees) { SetLocalRotation(localEuler_.z + zDegrees); }
    // Moves in world space.
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    // Local point or direction to world and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;  // rotation only
    Vec3 InverseTransformDirection(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const;  // rotation and scale
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    Vec3 right() const { return TransformDirection({1, 0, 0}); }

    // The world rotation matrix and the full local-to-world matrix (without translation).
    Mat3 worldRotation() const;
    Mat3 localToWorldLinear() const;

    // Hierarchy. Re-parenting keeps the world pose unless told otherwise; nullptr makes a root.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_[index]; }
    using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // The first direct child of that name, or nullptr.
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& ancestor) const;

    // A reading of the scene's count of transform changes (never 0), and whether nothing on the
    // chain up from here (this transform, its parents, who they are) changed after such a
    // reading: world values read at it still stand. A reading of 0 stands for none yet.
    std::uint64_t ChangeReading() const;
    bool UnchangedSince(std::uint64_t reading) const;

private:
    friend class Scene;
    // Detaches from the parent without touching the pose (used by destruction).
    void DetachRaw();
    void AttachRaw(Transform* newParent, std::size_t index);
    bool ChainIsFlat() const;  // no x or y rotation up the chain
    // Notes a change of the local pose or of the parent: world values kept by this transform
    // and by everything under it are stale from now on.
    void Touch();
    void SetLocalEulerRaw(Vec3 normalized);
    Vec3 WorldEulerFromChain() const;
    // The rotation of the local angles, and the rotation and scale together, remembered for
    // the angles and scale they were made from (bit for bit, so a value read back is exactly
    // what a fresh product would give).
    const Mat3& LocalRotationMatrix() const;
    const Mat3& LocalLinearMatrix() const;
    const Mat3& LocalLinearInverse() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};

    struct MatrixCache {
        Vec3 euler{};
        Vec3 scale{};
        Mat3 matrix{};
        bool valid = false;
    };
    mutable MatrixCache rotationCache_;
    mutable MatrixCache linearCache_;
    mutable MatrixCache inverseCache_;

    // World values with the clock reading they were computed at (0 = none yet).
    std::uint64_t changedAt_ = 0;  // the clock reading of the last local change
    mutable std::uint64_t positionAt_ = 0;
    mutable std::uint64_t linearAt_ = 0;
    mutable std::uint64_t eulerAt_ = 0;
    mutable Vec3 worldPosition_{};
    mutable Mat3 worldLinear_{};
    mutable Vec3 worldEuler_{};
};

}  // namespace eng
