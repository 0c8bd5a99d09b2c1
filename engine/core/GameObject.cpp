#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
// Most objects hold no more than this many components.
constexpr std::size_t kFirstComponentRoom = 4;
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

Engine* GameObject::homeEngine() const {
    return &scene_->engine();
}

void GameObject::RefreshChain() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().chainActive_);
    if (active == chainActive_) {
        return;  // the children derive theirs from this one, so they are right as well
    }
    chainActive_ = active;
    // Who updates follows: components that start updating are enabled on the way, and the
    // list drops the ones whose objects went inactive.
    scene_->updatersStale_ = true;
    for (const Transform* child : transform_.children()) {
        child->gameObject().RefreshChain();
    }
}

void GameObject::ShareKindsUp(std::uint32_t kinds) {
    // A parent holds every bit of its children already: the walk ends at the first that has them.
    for (Transform* t = &transform_;
         t != nullptr && (t->gameObject().subtreeKinds_ & kinds) != kinds; t = t->parent()) {
        t->gameObject().subtreeKinds_ |= kinds;
    }
}

void GameObject::SetActive(bool active) {
    scene_->SetActive(*this, active);
}

bool GameObject::survivesSceneLoads() const {
    const Transform* t = &transform_;
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return t->gameObject().survives_;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.sequence_ = scene_->nextSequence_++;
    c.instanceId_ = c.sequence_;
    Hold(std::move(component));
    scene_->OnComponentAttached(c);
    return c;
}

void GameObject::Hold(std::unique_ptr<Component> component) {
    heldKinds_ |= component->kinds_;
    ShareKindsUp(component->kinds_);
    if (components_.capacity() == 0) {
        components_.reserve(kFirstComponentRoom);  // one block, not one for each growth
    }
    components_.push_back(std::move(component));
}

void GameObject::SendTriggerEnter2D(Collider2D& other) {
    Engine::DispatchScope scope(engine());
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy()) {
            return;
        }
        Component& c = *components_[i];
        if (c.isActiveAndEnabled()) {
            c.OnTriggerEnter2D(other);
        }
    }
}

}  // namespace eng
