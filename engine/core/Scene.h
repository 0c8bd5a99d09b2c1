#pragma once

// The objects of the running engine: the loaded scene's objects, the survivors of earlier
// loads, and the templates (prefabs) held outside the active hierarchy. One Scene per Engine;
// a scene load replaces everything that does not survive.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    // The active scene's name ("" before the first load).
    const std::string& name() const { return name_; }

    // A new active object, as a root or under a parent (under a template it is part of it).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new template root: held outside the active hierarchy, its fields readable and
    // writable; copies are made with Instantiate. Authored inactive when `active` is false.
    GameObject& CreateTemplate(std::string name, bool active = true);

    // A copy of the tree with every component cloned and in-tree references remapped. Without
    // a parent the copy takes the original's world pose; with one it keeps the local values.
    // The copy is active unless the original's root is inactive.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, float rotationZ,
                            GameObject* parent = nullptr);

    // Marks the object and its children for destruction at the end of the frame; from now on
    // they are treated as disabled (no Start, Update, event, trigger).
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    // The object and its children are gone when this returns (their Refs read empty).
    void DestroyImmediate(GameObject& object);
    // The object's root survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first active component of kind T in the scene (survivors included; no templates).
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (o && o->activeInHierarchy()) {
                if (T* found = o->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> result;
        for (const auto& o : objects_) {
            if (o && o->activeInHierarchy()) {
                for (T* found : o->GetComponents<T>()) {
                    result.push_back(found);
                }
            }
        }
        return result;
    }
    // The first active object of that name, or nullptr.
    GameObject* Find(std::string_view objectName) const;
    // Every live scene object in creation order (templates not included).
    std::vector<GameObject*> objects() const;
    std::size_t objectCount() const;
    std::size_t templateCount() const;

    // Builds objects with Awake and OnEnable held back until `build` returns, so fields set
    // after AddComponent are in place when Awake runs (scene builders run inside this).
    void Author(const std::function<void()>& build);
    bool authoring() const { return authoring_ > 0; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& NewObject(std::string name, GameObject* parent, bool isTemplate);
    void OnComponentAttached(Component& component);
    // Lifecycle.
    void ActivateTree(GameObject& object);
    void AwakeAndEnable(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DeactivateTree(GameObject& object);
    void SetActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    void OnReparented(GameObject& object, bool wasActive);
    void SetTemplateFlag(GameObject& object, bool isTemplate);
    void HoldBack(GameObject& object);
    void FlushHeldBack();
    void MarkTreeDestroying(GameObject& object);
    // Collects `object`'s tree into `tree`, marks it destroying and returns the components that
    // were live before the marking (which makes the whole tree read as inactive).
    // The lists a destruction works with, in recycled memory (a destruction may start another).
    using ObjectList = std::vector<GameObject*, PoolAllocator<GameObject*>>;
    using ComponentList = std::vector<Component*, PoolAllocator<Component*>>;
    ComponentList MarkTreeDoomed(GameObject& object, ObjectList& tree);
    void StopOwnedWork(Component& component);
    void FinishDestroy(GameObject& object);
    // Scene loads and frames.
    void UnloadForSceneLoad();
    void RunStartPass();
    // Takes the emptied entries (of started and of destroyed components) out of the Start
    // queue, keeping its order. A component marked for destruction keeps its entry until it
    // is destroyed; it cannot start meanwhile.
    void SweepStartQueue();
    // Puts the entries that joined the queue since the last pass into their Start-order places.
    void OrderStartQueue();
    // Marks the waiting component's entry for the next look (it was enabled again).
    void WakeStartEntry(const Component& c);
    void RunUpdate();
    void RebuildUpdaters(std::size_t count);
    void UpdateFrom(std::size_t firstObject, std::size_t firstComponent, std::size_t count);
    void DestroyPending();
    void CollectGarbage();
    // Takes the entries of destroyed components out of the Start queue (before they are freed).
    void ForgetGoneStarters();
    void DestroyAll();
    bool CanFreeNow() const;
    GameObject& CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                          std::vector<Component*>& cloned, std::vector<GameObject*>& created);
    struct CopyWork;
    GameObject& InstantiateImpl(const GameObject& original, GameObject* parent,
                                const Vec3* position, const float* rotationZ);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;    // scene objects; null once gone
    std::vector<std::unique_ptr<GameObject>> templates_;  // template objects; null once gone
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed at a safe point
    // A component waiting for its Start, with its place in the Start order (a class's
    // StartOrder is fixed) so the queue is ordered without reading the components.
    struct StartEntry {
        Component* component;  // null once started or gone
        int order;
        std::uint64_t sequence;
        // Enabled since the pass last found it waiting (inactive or disabled): only such entries
        // are looked at. A waiting component is not live, and comes back to life only through
        // EnableComponent, which sets this again.
        bool mayStart;
    };
    std::vector<StartEntry> startQueue_;
    // The front entries of the queue that are in Start order; the ones after them joined since.
    std::size_t startQueueInOrder_ = 0;
    bool startMayRun_ = false;         // a component was enabled since the last Start pass
    bool startQueueHasHoles_ = false;  // emptied entries, not yet taken out
    bool startQueueHasGone_ = false;   // entries of destroyed components, not yet emptied
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<GameObject*> heldBack_;                // created while authoring, awaiting Awake
    std::vector<std::unique_ptr<CopyWork>> copyWork_;  // one per Instantiate on the stack
    std::size_t copyDepth_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t transformClock_ = 1;  // counts transform changes (see Transform)
    int authoring_ = 0;
    bool hasHoles_ = false;
    // The components the Update pass calls, in its order (objects, then their components),
    // while nothing that decides who updates has changed: an object or component coming or
    // going, activity, enabling, a first Start. Stale after any of those.
    struct Updater {
        Component* component;
        std::size_t object;  // its object's place in objects_
        std::size_t index;   // its place among the object's components
    };
    std::vector<Updater> updaters_;
    bool updatersStale_ = true;
    // The list is made afresh when objects moved or went (their places change); after other
    // changes (a first Start, enabling, disabling, activity) it is mended: the ones that no
    // longer update leave, and the ones that may have begun to, noted here when they were
    // enabled or started, join at their places.
    bool updatersRemake_ = true;
    std::vector<Component*> updaterJoins_;
    void RemakeUpdaters();               // marks the list for making afresh
    void NoteUpdaterJoin(Component& c);  // `c` may update from now on
    bool Updates(const Component& c) const;
    void MendUpdaters(std::size_t count);
};

}  // namespace eng
