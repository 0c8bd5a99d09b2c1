/*
 * Creates, wakes, starts, updates, copies and destroys the engine's objects, keeping scene objects
 * and templates in two lists whose positions the objects remember in `slot_`. Creation and copying
 * lead through AwakeAndEnable to EnableComponent, which queues a component for Start; the Start
 * pass then makes it eligible for Update. Destruction first marks and disables a tree, later runs
 * OnDestroy and moves the memory to a graveyard, and CollectGarbage frees it once nothing is
 * dispatching. Callbacks can re-enter nearly any of this, so flags are set before a callback runs
 * and conditions are read again after it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"

namespace eng {

namespace {
// Returns the list itself, not a copy. An object's `slot_` has meaning only together with its
// `template_` flag, which picks the list that the slot indexes.
std::vector<std::unique_ptr<GameObject>>& ListOf(
    bool isTemplate, std::vector<std::unique_ptr<GameObject>>& objects,
    std::vector<std::unique_ptr<GameObject>>& templates) {
    return isTemplate ? templates : objects;
}

// The object and its descendants, parents before children.
template <class List>
void CollectTree(GameObject& object, List& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectTree(child->gameObject(), out);
    }
}
}  // namespace

// What one Instantiate works with; kept by the scene so a copy takes no new lists.
struct Scene::CopyWork {
    CloneMap map;
    // These are raw pointers; the new objects own the components and the scene's lists own the
    // objects.
    std::vector<Component*> cloned;
    std::vector<GameObject*> created;
};

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    // Teardown runs the normal destruction path, so OnDisable and OnDestroy are called while the
    // scene's members still exist. The objects then sit in the graveyard and are freed with it.
    DestroyAll();
}

// ---------------------------------------------------------------------------------------------
// Creation

GameObject& Scene::NewObject(std::string name, GameObject* parent, bool isTemplate) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& result = *object;
    // Objects and cloned components draw from this same counter, so a number is not reused between
    // them, and a higher one means created later.
    result.sequence_ = nextSequence_++;
    result.instanceId_ = result.sequence_;
    // A parent's flag overrides the argument: a child made under a template belongs to the
    // template even when `isTemplate` is false.
    result.template_ = parent ? parent->template_ : isTemplate;
    if (parent != nullptr) {
        result.transform_.AttachRaw(&parent->transform_, parent->transform_.childCount());
    }
    auto& list = ListOf(result.template_, objects_, templates_);
    // The slot is read before the push: with three entries in the list, the new object gets slot
    // 3.
    result.slot_ = list.size();
    list.push_back(std::move(object));
    // Appending moves no existing object, so the update list only needs mending, not a full
    // remake.
    updatersStale_ = true;
    return result;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& Scene::CreateTemplate(std::string name, bool active) {
    GameObject& root = NewObject(std::move(name), nullptr, true);
    // The flag is written directly rather than through SetActive, which could run activation
    // callbacks. RefreshChain must follow it to bring the derived activity up to date.
    root.activeSelf_ = active;
    root.RefreshChain();
    return root;
}

void Scene::OnComponentAttached(Component& component) {
    // Attaching to an active object wakes it at once, or holds it back while authoring.
    // AwakeAndEnable walks all its components but passes over those already awoken and live, so in
    // effect the newcomer is handled.
    updatersStale_ = true;
    GameObject& object = component.gameObject();
    if (object.template_ || object.isDestroying() || !object.activeInHierarchy()) {
        return;  // Awake waits for the object's first activation
    }
    AwakeAndEnable(object);
}

void Scene::Author(const std::function<void()>& build) {
    // A counter rather than a flag lets builds nest: an inner Author returns with the count at 1
    // and wakes nothing, and the outermost one flushes for all of them.
    ++authoring_;
    build();
    if (--authoring_ == 0) {
        FlushHeldBack();
    }
}

void Scene::HoldBack(GameObject& object) {
    // The flag keeps an object to one entry, however many components are attached to it during the
    // build.
    if (!object.heldBack_) {
        object.heldBack_ = true;
        heldBack_.push_back(&object);
    }
}

void Scene::FlushHeldBack() {
    Engine::DispatchScope scope(*engine_);
    // Objects are woken in creation order; Awake may create more, which join the list. A scene
    // build mostly holds them back in that order already.
    const auto created = [](const GameObject* a, const GameObject* b) {
        return a->sequence_ < b->sequence_;
    };
    if (!std::is_sorted(heldBack_.begin(), heldBack_.end(), created)) {
        std::sort(heldBack_.begin(), heldBack_.end(), created);
    }
    // Walked by index with the size read each time, because an Awake can append to this vector and
    // reallocate it.
    for (std::size_t i = 0; i < heldBack_.size(); ++i) {
        GameObject* object = heldBack_[i];
        // Cleared before waking, so that an Author call made inside Awake can hold the same object
        // back again.
        object->heldBack_ = false;
        if (!object->gone_ && object->activeInHierarchy()) {
            AwakeAndEnable(*object);
        }
    }
    heldBack_.clear();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Scene::AwakeAndEnable(GameObject& object) {
    // Attaching and activating both end up here, so this one test is enough to defer them during a
    // build.
    if (authoring_ > 0) {
        HoldBack(object);
        return;
    }
    Engine::DispatchScope scope(*engine_);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Checked again for each component, because callbacks of the previous one can switch off
        // or destroy the whole object.
        if (!object.activeInHierarchy()) {
            return;  // destroyed or deactivated by an earlier component's Awake or OnEnable
        }
        Component& c = *object.components_[i];
        if (c.isDestroying()) {
            continue;
        }
        if (!c.awoken_) {
            // Set before the call, so that if Awake re-enters this method for the same object it
            // is not run a second time.
            c.awoken_ = true;
            c.Awake();
            // The `continue` covers both cases: a destroyed component is skipped, and an inactive
            // object makes the check at the top of the loop return.
            if (!object.activeInHierarchy() || c.isDestroying()) {
                continue;
            }
        }
        // A disabled component still gets its Awake, but OnEnable and the Start queue wait until
        // it is enabled.
        if (c.enabled_ && !c.live_) {
            EnableComponent(c);
        }
    }
}

void Scene::EnableComponent(Component& c) {
    // Marked live before OnEnable, so a nested activation finds it already live and does not
    // enable it twice.
    c.live_ = true;
    startMayRun_ = true;
    // This matters for a component that has already started and now resumes updating. One that has
    // not started fails Updates for now and is noted again by the Start pass.
    NoteUpdaterJoin(c);
    c.OnEnable();
    if (c.started_ || c.isDestroying()) {
        return;
    }
    // A component disabled while waiting keeps its queue entry, so enabling it again wakes that
    // entry and keeps its place instead of adding a second one.
    if (c.queuedForStart_) {
        WakeStartEntry(c);
    } else {
        c.queuedForStart_ = true;
        startQueue_.push_back({&c, c.StartOrder(), c.sequence_, true});
    }
}

void Scene::DisableComponent(Component& c) {
    // Cleared before OnDisable, so code that checks `live_` during the callback does not disable
    // the component again.
    c.live_ = false;
    updatersStale_ = true;
    c.OnDisable();
}

void Scene::ActivateTree(GameObject& object) {
    // The object goes before its children. Child count and activity are read again on each step,
    // as a callback may add or remove children or switch this object off, which ends the walk.
    AwakeAndEnable(object);
    for (std::size_t i = 0; i < object.transform_.childCount(); ++i) {
        if (!object.activeInHierarchy()) {
            return;
        }
        GameObject& child = object.transform_.GetChild(i).gameObject();
        // A child switched off by its own flag is passed over with its whole subtree; its own
        // SetActive brings it up later.
        if (child.activeSelf_ && !child.isDestroying()) {
            ActivateTree(child);
        }
    }
}

void Scene::DeactivateTree(GameObject& object) {
    Engine::DispatchScope scope(*engine_);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) {
            DisableComponent(c);
        }
        // Routines stop for every component here, live or not. Disabling a single component
        // through SetComponentEnabled does not stop its routines.
        engine_->routines_.StopAllOf(c);
    }
    for (std::size_t i = 0; i < object.transform_.childCount(); ++i) {
        GameObject& child = object.transform_.GetChild(i).gameObject();
        // A child whose own flag is off was inactive already, so nothing below it needs disabling.
        if (child.activeSelf_) {
            DeactivateTree(child);
        }
    }
}

void Scene::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;  // showing an object that is already shown does nothing
    }
    // Callbacks follow the effective activity, not the flag. Showing a child under a hidden parent
    // changes `activeSelf_` but goes from inactive to inactive, so nothing runs; ActivateTree
    // reaches the child once the parent is shown.
    const bool wasActive = object.activeInHierarchy();
    object.activeSelf_ = active;
    object.RefreshChain();
    const bool nowActive = object.activeInHierarchy();
    if (!wasActive && nowActive) {
        ActivateTree(object);
    } else if (wasActive && !nowActive) {
        DeactivateTree(object);
    }
}

void Scene::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) {
        return;
    }
    c.enabled_ = enabled;
    updatersStale_ = true;  // enabling notes the join (EnableComponent)
    // Before Awake only the flag is recorded, and AwakeAndEnable reads it when the object is first
    // activated.
    if (c.owner_ == nullptr || c.isDestroying() || !c.awoken_) {
        return;
    }
    Engine::DispatchScope scope(*engine_);
    if (enabled && !c.live_ && c.owner_->activeInHierarchy()) {
        EnableComponent(c);
    } else if (!enabled && c.live_) {
        DisableComponent(c);
    }
}

void Scene::SetTemplateFlag(GameObject& object, bool isTemplate) {
    // Moving between lists changes places, which the update list stores, so that list cannot
    // merely be mended.
    RemakeUpdaters();
    if (object.template_ != isTemplate) {
        auto& from = ListOf(object.template_, objects_, templates_);
        auto& to = ListOf(isTemplate, objects_, templates_);
        // Only the owning pointer moves; the object keeps its address, so raw pointers to it stay
        // valid. The old slot holds null until CollectGarbage closes the gap, which leaves the
        // other slots unchanged.
        std::unique_ptr<GameObject> owned = std::move(from[object.slot_]);
        hasHoles_ = true;
        object.template_ = isTemplate;
        object.slot_ = to.size();
        to.push_back(std::move(owned));
    }
    for (Transform* child : object.transform_.children()) {
        SetTemplateFlag(child->gameObject(), isTemplate);
    }
}

void Scene::OnReparented(GameObject& object, bool wasActive) {
    const Transform* parent = object.transform_.parent();
    // An object takes the kind of its new parent, but one moved to the root keeps the kind it had.
    if (parent != nullptr && parent->gameObject().template_ != object.template_) {
        SetTemplateFlag(object, parent->gameObject().template_);
    }
    // `wasActive` has to come from the caller, because the state before the move can no longer be
    // worked out here.
    const bool nowActive = object.activeInHierarchy();
    if (!wasActive && nowActive) {
        ActivateTree(object);
    } else if (wasActive && !nowActive) {
        DeactivateTree(object);
    }
}

// ---------------------------------------------------------------------------------------------
// Templates and copies

GameObject& Scene::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<Component*>& cloned, std::vector<GameObject*>& created) {
    // The `false` counts only for a copy without a parent; under a template NewObject takes the
    // parent's flag.
    GameObject& copy = NewObject(original.name_, parent, false);
    created.push_back(&copy);
    copy.tag_ = original.tag_;
    copy.activeSelf_ = original.activeSelf_;
    copy.RefreshChain();
    copy.transform_.SetLocalPosition(original.transform_.localPosition_);
    copy.transform_.SetLocalEulerRaw(original.transform_.localEuler_);
    copy.transform_.SetLocalScale(original.transform_.localScale_);
    map.Add(original, copy);
    for (const auto& component : original.components_) {
        // Components and children already marked for destruction are left out, so they get no
        // entry in the map either.
        if (component->isDestroying()) {
            continue;
        }
        std::unique_ptr<Component> clone = component->Clone();
        // The clone gets its own owner and fresh numbers. Its sequence decides its place in the
        // Start order among components of equal StartOrder.
        clone->owner_ = &copy;
        clone->sequence_ = nextSequence_++;
        clone->instanceId_ = clone->sequence_;
        map.Add(*component, *clone);
        cloned.push_back(clone.get());
        copy.Hold(std::move(clone));
    }
    for (const Transform* child : original.transform_.children()) {
        if (!child->gameObject().isDestroying()) {
            CloneTree(child->gameObject(), &copy, map, cloned, created);
        }
    }
    return copy;
}

GameObject& Scene::InstantiateImpl(const GameObject& original, GameObject* parent,
                                   const Vec3* position, const float* rotationZ) {
    // The lists of this copy, kept for the next one (an Awake below may copy another tree, which
    // takes the next set).
    if (copyDepth_ == copyWork_.size()) {
        copyWork_.push_back(std::make_unique<CopyWork>());
    }
    // The vector holds pointers to the work sets, so this reference survives a nested copy that
    // grows the vector. The outer copy uses set 0; an Awake that instantiates finds depth 1 and
    // takes set 1.
    CopyWork& work = *copyWork_[copyDepth_];
    const struct DepthScope {
        std::size_t& depth;
        explicit DepthScope(std::size_t& d) : depth(d) { ++depth; }
        // Gives the set back on every way out, including the early return for templates and an
        // exception.
        ~DepthScope() { --depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
    } depthScope(copyDepth_);
    CloneMap& map = work.map;
    std::vector<Component*>& cloned = work.cloned;
    std::vector<GameObject*>& created = work.created;
    // A reused set still holds the previous copy's entries, so it is emptied before use.
    map.Clear();
    cloned.clear();
    created.clear();
    const Vec3 worldPos = original.transform_.position();
    const Vec3 worldEuler = original.transform_.eulerAngles();
    const Vec3 worldScale = original.transform_.lossyScale();
    GameObject& copy = CloneTree(original, parent, map, cloned, created);
    map.Seal();
    // Remapping waits until the whole tree is cloned, because a component on the root may refer to
    // one on the last child, which has no copy before then.
    for (Component* c : cloned) {
        c->RemapRefs(map);
    }
    if (parent == nullptr) {
        copy.transform_.SetLocalPosition(worldPos);
        copy.transform_.SetLocalEulerAngles(worldEuler);
        copy.transform_.SetLocalScale(worldScale);
    }
    // The pose is settled before activation, so Awake and OnEnable already see the copy in its
    // final place.
    if (position != nullptr) {
        copy.transform_.SetPosition(*position);
    }
    if (rotationZ != nullptr) {
        copy.transform_.SetRotation(*rotationZ);
    }
    if (copy.template_) {
        return copy;  // copied into a template: stays dormant like the rest of it
    }
    if (authoring_ > 0) {
        // Every object is held back, not just the root, because FlushHeldBack wakes single objects
        // and does not walk their children.
        for (GameObject* o : created) {
            HoldBack(*o);
        }
    } else if (copy.activeInHierarchy()) {
        ActivateTree(copy);
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, float rotationZ,
                               GameObject* parent) {
    return InstantiateImpl(original, parent, &position, &rotationZ);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Scene::StopOwnedWork(Component& c) {
    engine_->routines_.StopAllOf(c);
    engine_->timers_.CancelAll(c);
}

void Scene::MarkTreeDestroying(GameObject& object) {
    // Called before the tree is marked, which drops noted components from the join list before
    // they can go away.
    RemakeUpdaters();
    object.MarkDestroying();
    for (auto& c : object.components_) {
        c->MarkDestroying();
    }
    for (Transform* child : object.transform_.children()) {
        MarkTreeDestroying(child->gameObject());
    }
}

Scene::ComponentList Scene::MarkTreeDoomed(GameObject& object, ObjectList& tree) {
    CollectTree(object, tree);
    // Collect who is live first: marking makes the whole tree read as inactive.
    ComponentList live;
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (c->live_) {
                live.push_back(c.get());
            }
        }
    }
    MarkTreeDestroying(object);
    return live;
}

void Scene::Destroy(GameObject& object) {
    // Marking covers descendants too, so a later Destroy of a child in this tree returns here and
    // only the root is queued.
    if (object.isDestroying()) {
        return;
    }
    Engine::DispatchScope scope(*engine_);
    ObjectList tree;
    const ComponentList live = MarkTreeDoomed(object, tree);
    // Queued as a Ref: if DestroyImmediate finishes the object before the frame ends, the entry
    // reads empty and DestroyPending skips it.
    pendingDestroy_.emplace_back(object);
    // OnDisable runs after the whole tree is marked, so its callbacks already see every object in
    // it as inactive.
    for (Component* c : live) {
        DisableComponent(*c);
    }
    // Covers all components of the tree, not only those that were live, since disabling alone
    // stops neither routines nor timers.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            StopOwnedWork(*c);
        }
    }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // The timer captures a Ref instead of a plain reference, so it does nothing if the object is
    // gone when the delay ends.
    engine_->timers_.Add(nullptr, {}, delaySeconds, -1.0, [this, target = Ref<GameObject>(object)] {
        if (target) {
            Destroy(*target);
        }
    });
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.gone_) {
        return;
    }
    Engine::DispatchScope scope(*engine_);
    // An object that Destroy has already marked went through its disabling then, so only the final
    // step is brought forward.
    if (!object.isDestroying()) {
        ObjectList tree;
        for (Component* c : MarkTreeDoomed(object, tree)) {
            DisableComponent(*c);
        }
    }
    FinishDestroy(object);
}

void Scene::FinishDestroy(GameObject& object) {
    if (object.gone_) {
        return;
    }
    Engine::DispatchScope scope(*engine_);
    ObjectList tree;
    CollectTree(object, tree);
    // The whole tree is marked gone before any OnDestroy runs, so a callback that destroys part of
    // the same tree returns at the check above.
    for (GameObject* o : tree) {
        o->gone_ = true;
    }
    RemakeUpdaters();
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.live_) {
                DisableComponent(c);
            }
            StopOwnedWork(c);
            // OnDestroy pairs with Awake: a component that never woke, such as one in a template,
            // gets no call.
            if (c.awoken_) {
                c.OnDestroy();
            }
            StopOwnedWork(c);  // OnDestroy may have asked for more
        }
    }
    // Detached after the callbacks, so OnDestroy still finds the hierarchy intact. Only the top
    // link is cut; the children leave together with it.
    object.transform_.DetachRaw();
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            // Its Start queue entry goes before its memory does (ForgetGoneStarters): a scene
            // load sends many waiting components at once, and one pass over the queue serves them.
            startQueueHasGone_ = startQueueHasGone_ || c->queuedForStart_;
            c->ReleaseHandles();
        }
        o->ReleaseHandles();
        auto& list = ListOf(o->template_, objects_, templates_);
        // The memory outlives this call because callers further up the stack may still be using
        // the object. Taking it out leaves a null at its slot, so places in the list do not shift
        // during a pass.
        graveyard_.push_back(std::move(list[o->slot_]));
        hasHoles_ = true;
    }
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because UnloadForSceneLoad tests roots alone and takes or leaves
    // whole trees.
    object.transform_.root().gameObject().survives_ = true;
}

void Scene::DestroyPending() {
    Engine::DispatchScope scope(*engine_);
    // OnDestroy may destroy more objects; they go in this same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        if (GameObject* object = pendingDestroy_[i].get()) {
            FinishDestroy(*object);
        }
    }
    pendingDestroy_.clear();
}

bool Scene::CanFreeNow() const {
    // Loops up the stack hold raw pointers to objects and components, so nothing may be freed
    // until the engine's dispatch count is back at zero.
    return engine_->dispatching_ == 0;
}

void Scene::CollectGarbage() {
    if (!CanFreeNow()) {
        return;
    }
    if (!graveyard_.empty() || hasHoles_) {
        // The update list holds raw pointers and places, and the steps below invalidate both.
        // Flagging it makes RebuildUpdaters clear it before it is read again.
        RemakeUpdaters();
    }
    // Must come before the graveyard is cleared, because it reads each waiting component and its
    // owner.
    ForgetGoneStarters();
    graveyard_.clear();
    if (hasHoles_) {
        for (auto* list : {&objects_, &templates_}) {
            // Closing the gaps keeps creation order for objects that stayed in their list, then
            // slots are numbered again: from A, null, C, the last one moves from slot 2 to slot 1.
            std::erase(*list, nullptr);
            for (std::size_t i = 0; i < list->size(); ++i) {
                (*list)[i]->slot_ = i;
            }
        }
        hasHoles_ = false;
    }
    if (startQueueHasHoles_) {
        SweepStartQueue();
    }
}

// A destroyed component's entry stays in the Start queue until its memory is about to go; the
// Start pass passes it by meanwhile, as it is disabled and can never start.
void Scene::ForgetGoneStarters() {
    if (!startQueueHasGone_) {
        return;
    }
    for (StartEntry& entry : startQueue_) {
        Component* c = entry.component;
        if (c != nullptr && c->owner_->gone_) {
            c->queuedForStart_ = false;
            // The entry is emptied, not erased, so the queue keeps its length and a Start pass
            // under way keeps its index.
            entry.component = nullptr;
            startQueueHasHoles_ = true;
        }
    }
    startQueueHasGone_ = false;
}

void Scene::UnloadForSceneLoad() {
    Engine::DispatchScope scope(*engine_);
    std::vector<GameObject*> roots;
    for (auto* list : {&objects_, &templates_}) {
        for (const auto& o : *list) {
            // Templates leave as well, unless their root survives. Only roots are collected, as
            // Destroy takes their children along.
            if (o && !o->gone_ && o->transform_.parent() == nullptr && !o->survives_) {
                roots.push_back(o.get());
            }
        }
    }
    // Every leaving object is disabled first, then they are destroyed.
    std::vector<Ref<GameObject>> leaving(roots.begin(), roots.end());
    for (const auto& root : leaving) {
        // An OnDisable or OnDestroy from an earlier root may already have removed this one, in
        // which case its Ref reads empty.
        if (root) {
            Destroy(*root);
        }
    }
    DestroyPending();
    ForgetGoneStarters();  // the new scene's Start pass orders its own components alone
}

void Scene::DestroyAll() {
    Engine::DispatchScope scope(*engine_);
    std::vector<Ref<GameObject>> roots;
    for (auto* list : {&objects_, &templates_}) {
        for (const auto& o : *list) {
            // Unlike a scene load, this ignores `survives_`, so nothing is spared.
            if (o && !o->gone_ && o->transform_.parent() == nullptr) {
                roots.emplace_back(o.get());
            }
        }
    }
    for (const auto& root : roots) {
        if (root) {
            Destroy(*root);
        }
    }
    DestroyPending();
}

// ---------------------------------------------------------------------------------------------
// Frame passes

void Scene::SweepStartQueue() {
    std::size_t kept = 0;
    std::size_t keptInOrder = 0;
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        if (startQueue_[i].component == nullptr) {
            continue;
        }
        // Entries shift down in place and `kept` never passes `i`, so no unread entry is
        // overwritten. With five entries, three of them ordered, and indices 1 and 3 empty, 0, 2
        // and 4 remain and the ordered front becomes 2.
        startQueue_[kept++] = startQueue_[i];
        keptInOrder += i < startQueueInOrder_ ? 1 : 0;
    }
    startQueue_.resize(kept);
    startQueueInOrder_ = keptInOrder;
    startQueueHasHoles_ = false;
}

namespace {
// Lower StartOrder first, then creation: the order is total (sequence numbers are unique).
template <class Entry>
bool StartsBefore(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}
}  // namespace

void Scene::OrderStartQueue() {
    // Placing each newcomer into the ordered front gives the order a full sort would.
    const auto first = startQueue_.begin();
    for (std::size_t i = startQueueInOrder_; i < startQueue_.size(); ++i) {
        const auto at = first + static_cast<std::ptrdiff_t>(i);
        // The newcomer is rotated into its place and later entries move up by one. With orders 0
        // and 10 in front and a newcomer of 5, the search stops at the 10 and the result is 0, 5,
        // 10.
        std::rotate(std::upper_bound(first, at, *at, StartsBefore<StartEntry>), at, at + 1);
    }
    startQueueInOrder_ = startQueue_.size();
}

void Scene::WakeStartEntry(const Component& c) {
    // The key needs no component, as the ordering compares only order and sequence. Sequences are
    // unique, so the binary search lands on the component's own entry if it is in the ordered
    // front.
    const StartEntry key{nullptr, c.StartOrder(), c.sequence_, true};
    const auto ordered = startQueue_.begin() + static_cast<std::ptrdiff_t>(startQueueInOrder_);
    const auto at = std::lower_bound(startQueue_.begin(), ordered, key, StartsBefore<StartEntry>);
    if (at != ordered && at->component == &c) {
        at->mayStart = true;
        return;
    }
    for (auto it = ordered; it != startQueue_.end(); ++it) {  // a newcomer since the last pass
        if (it->component == &c) {
            it->mayStart = true;
            return;
        }
    }
}

void Scene::RunStartPass() {
    // A waiting component can only start once it is enabled again: with none enabled since
    // the last pass, every one of them still waits.
    if (startQueue_.empty() || !startMayRun_) {
        return;
    }
    // Cleared before the pass, so that anything enabled during it raises the flag again for the
    // next one.
    startMayRun_ = false;
    Engine::DispatchScope scope(*engine_);
    // Sweeping first spares the ordering step from placing emptied entries.
    if (startQueueHasHoles_) {
        SweepStartQueue();
    }
    OrderStartQueue();
    bool anyStarted = false;
    // Components enabled during the pass join its end; one already waiting is woken in its
    // place, and starts in this pass if the pass has not passed it yet.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // Entries are reached by index throughout, since a Start may enable components and
        // reallocate the queue.
        if (!startQueue_[i].mayStart || startQueue_[i].component == nullptr) {
            continue;
        }
        Component* c = startQueue_[i].component;
        if (c->started_ || !c->isActiveAndEnabled()) {
            startQueue_[i].mayStart = false;  // keeps waiting, for its next enabling
            continue;
        }
        // All bookkeeping is finished before Start runs. If Start disables and enables its own
        // component, EnableComponent sees it as started and does not queue it again.
        c->started_ = true;
        c->queuedForStart_ = false;
        NoteUpdaterJoin(*c);
        startQueue_[i].component = nullptr;
        anyStarted = true;
        c->Start();
    }
    // Entries that joined during the pass lie beyond the ordered front and stay there until the
    // next pass orders them.
    if (anyStarted || startQueueHasHoles_) {
        SweepStartQueue();
    }
}

// Most frames change nothing of who updates: the pass then calls the listed components alone.
// Once an Update changes something, the pass goes on object by object, as the list would be
// out of date, from the component after it.
void Scene::RunUpdate() {
    Engine::DispatchScope scope(*engine_);
    const std::size_t count = objects_.size();  // objects created now wait for their Start
    if (updatersStale_) {
        if (updatersRemake_) {
            RebuildUpdaters(count);
        } else {
            MendUpdaters(count);
        }
    }
    for (std::size_t k = 0; k < updaters_.size(); ++k) {
        const Updater updater = updaters_[k];
        updater.component->Update();
        // The stored places still hold, because lists are not compacted during a dispatch. If
        // component 1 of object 3 changes something, the pass goes on at component 2 of object 3.
        // The stale flag stays set, so the next frame refreshes the list.
        if (updatersStale_) {
            UpdateFrom(updater.object, updater.index + 1, count);
            return;
        }
    }
}

void Scene::RemakeUpdaters() {
    updatersStale_ = true;
    updatersRemake_ = true;
    // A full rebuild finds every updating component by itself, so the noted ones are not needed
    // and are not kept as pointers that might outlive their components.
    updaterJoins_.clear();
}

void Scene::NoteUpdaterJoin(Component& c) {
    updatersStale_ = true;
    if (!updatersRemake_) {
        updaterJoins_.push_back(&c);
    }
}

bool Scene::Updates(const Component& c) const {
    // Start has to come before the first Update, and a component whose `updateIsEmpty_` is set is
    // never listed. The object's activity is not tested here; callers check it themselves.
    return c.started_ && c.live_ && c.enabled_ && !c.isDestroying() && !c.updateIsEmpty_;
}

void Scene::RebuildUpdaters(std::size_t count) {
    updaters_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const GameObject* object = objects_[i].get();
        if (object == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& c = *object->components_[j];
            if (Updates(c)) {
                updaters_.push_back({&c, i, j});
            }
        }
    }
    updatersStale_ = false;
    updatersRemake_ = false;
    updaterJoins_.clear();
}

// Every object still has the place it had when the list was made, and a component that
// updates now and is not listed was enabled or started since (an object shown enables its
// components): it is among the noted ones.
void Scene::MendUpdaters(std::size_t count) {
    std::erase_if(updaters_, [this](const Updater& u) {
        return !Updates(*u.component) || !u.component->owner_->activeInHierarchy();
    });
    const auto before = [](const Updater& a, const Updater& b) {
        return a.object != b.object ? a.object < b.object : a.index < b.index;
    };
    for (Component* c : updaterJoins_) {
        const GameObject& object = *c->owner_;
        if (!Updates(*c) || !object.activeInHierarchy() || object.slot_ >= count) {
            continue;
        }
        const auto& components = object.components_;
        std::size_t index = 0;
        // The loop needs no end test because a noted component is held by its owner.
        while (components[index].get() != c) {
            ++index;
        }
        const Updater joining{c, object.slot_, index};
        const auto at = std::lower_bound(updaters_.begin(), updaters_.end(), joining, before);
        // A component can be noted twice, for example when it is enabled and then started before
        // the same Update pass. The second time the search finds it already listed.
        if (at == updaters_.end() || at->component != c) {
            updaters_.insert(at, joining);
        }
    }
    updaterJoins_.clear();
    updatersStale_ = false;
}

void Scene::UpdateFrom(std::size_t firstObject, std::size_t firstComponent, std::size_t count) {
    for (std::size_t i = firstObject; i < count; ++i) {
        GameObject* object = objects_[i].get();
        if (object == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        // Only the first object resumes partway; later ones begin at component 0. Eligibility is
        // tested at the moment of the call, so changes made by earlier Updates count at once.
        for (std::size_t j = i == firstObject ? firstComponent : 0; j < object->components_.size();
             ++j) {
            Component& c = *object->components_[j];
            if (Updates(c)) {
                c.Update();
            }
            // The object can still be read here even if its Update destroyed it immediately, as
            // its memory waits in the graveyard.
            if (!object->activeInHierarchy()) {
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& o : objects_) {
        // Names need not be unique: the earliest match in list order wins, and inactive objects
        // are passed over.
        if (o && o->name_ == objectName && o->activeInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> result;
    for (const auto& o : objects_) {
        // Objects marked by Destroy still count until their destruction is finished; only nulls
        // and those already gone are left out.
        if (o && !o->gone_) {
            result.push_back(o.get());
        }
    }
    return result;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    for (const auto& o : objects_) {
        n += (o && !o->gone_) ? 1 : 0;
    }
    return n;
}

std::size_t Scene::templateCount() const {
    std::size_t n = 0;
    for (const auto& o : templates_) {
        // Counts whole templates by their roots: a template with three children adds one, not
        // four.
        n += (o && !o->gone_ && o->transform_.parent() == nullptr) ? 1 : 0;
    }
    return n;
}

}  // namespace eng
