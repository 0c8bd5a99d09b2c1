#pragma once

// A scene object: name, tag, active flag, transform, components. Created through the Scene
// (Scene::CreateObject, CreateTemplate, Instantiate), never directly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Collider2D;
class Engine;
class Scene;

class GameObject final : public Object {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag, and whether the object and all its parents are active in the scene (false for
    // template objects and for objects marked for destruction).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return !template_ && !isDestroying() && chainActive_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Engine* homeEngine() const override;

    // Part of a template tree (held outside the active scene).
    bool isTemplate() const { return template_; }
    // Marked (on its root) to survive scene loads.
    bool survivesSceneLoads() const;

    // Adds a component; Awake and OnEnable run at once when the object is active in the scene
    // (while a scene is being built they run when the build is done).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        AttachComponent(std::move(component));
        return result;
    }

    // Whether a component of that tagged kind may be here: false means none is (a component
    // that is being destroyed still counts).
    bool MayHold(ComponentKind kind) const { return (heldKinds_ & KindBits(kind)) != 0; }
    // Whether a component of that kind may be on this object or below it (false: certainly
    // none is; an object that left keeps counting).
    bool SubtreeMayHold(ComponentKind kind) const { return (subtreeKinds_ & KindBits(kind)) != 0; }

    // The first component of kind T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        if constexpr (kKindOf<std::remove_const_t<T>> != ComponentKind::None) {
            if (!MayHold(kKindOf<std::remove_const_t<T>>)) {
                return nullptr;
            }
        }
        for (const auto& c : components_) {
            if (auto* match = c->template As<T>(); match && !c->isDestroying()) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* match = c->template As<T>(); match && !c->isDestroying()) {
                result.push_back(match);
            }
        }
        return result;
    }
    // This object first, then its descendants depth-first in child order. Without
    // includeInactive, inactive objects and their subtrees are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&found](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        GetComponentsInChildren(result, includeInactive);
        return result;
    }
    // Fills a caller's vector (cleared first), so a steady frame can reuse its storage.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        VisitTree(includeInactive, [&out](const GameObject& o) {
            for (const auto& c : o.components_) {
                if (auto* match = c->template As<T>(); match && !c->isDestroying()) {
                    out.push_back(match);
                }
            }
            return true;
        });
    }

    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t index) const { return *components_[index]; }

    // Delivers a trigger contact to every enabled component of this object (the physics
    // module calls this); stops early if a handler destroys or disables the object.
    void SendTriggerEnter2D(Collider2D& other);

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);
    Component& AttachComponent(std::unique_ptr<Component> component);
    // Appends to the component list (kept in the order added).
    void Hold(std::unique_ptr<Component> component);
    // Whether the object and its parents have their own flags set (ignores template/destroy).
    bool activeChain() const { return chainActive_; }
    // Brings activeChain up to date after this object's flag or parent changed, and its
    // descendants' with it.
    void RefreshChain();
    // Adds kind bits to this object's subtree bits and its parents'.
    void ShareKindsUp(std::uint32_t kinds);
    // Visits this object and its descendants; the visitor returns false to stop.
    template <class F>
    void VisitTree(bool includeInactive, F&& visit) const;
    template <class F>
    bool VisitSubtree(bool includeInactive, F& visit) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>> components_;
    std::uint32_t heldKinds_ = 0;  // the ComponentKind bits of every component it holds
    // Those of every component it holds or any object under it held; each parent has all of its
    // children's.
    std::uint32_t subtreeKinds_ = 0;
    std::uint64_t sequence_ = 0;
    std::size_t slot_ = 0;  // index in the scene's object or template list
    bool activeSelf_ = true;
    bool chainActive_ = true;  // activeSelf_ here and on every parent
    bool template_ = false;
    bool survives_ = false;
    bool gone_ = false;      // destroyed for good (waiting to be freed)
    bool heldBack_ = false;  // waiting for Awake until the scene build is done
};

template <class F>
void GameObject::VisitTree(bool includeInactive, F&& visit) const {
    if (includeInactive || activeChain()) {
        VisitSubtree(includeInactive, visit);
    }
}

template <class F>
bool GameObject::VisitSubtree(bool includeInactive, F& visit) const {
    if (isDestroying() || (!includeInactive && !activeSelf_)) {
        return true;
    }
    if (!visit(*this)) {
        return false;
    }
    for (const Transform* child : transform_.children()) {
        if (!child->gameObject().VisitSubtree(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
