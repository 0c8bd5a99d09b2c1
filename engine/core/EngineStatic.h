#pragma once

// Base of the static members whose contents belong to an engine: a manager's Instance, a flag
// kept across scene loads, a static event's subscriptions. The engine that filled one empties
// it when it is destroyed, so a second engine in the same process (a relaunch, the next test)
// starts from the static's defaults, never from what the first left behind.
//
// A static binds itself to an engine when an object of that engine sets it (Bind), and is told
// by EndEngine when that engine goes. Binding again to the same engine costs a short search and
// no allocation, so it may happen in play (each knife subscribing as it comes up).

#include <vector>

namespace eng {

class Engine;
class Object;

class EngineStatic {
public:
    EngineStatic(const EngineStatic&) = delete;
    EngineStatic& operator=(const EngineStatic&) = delete;

protected:
    EngineStatic() = default;
    // A static that goes first (a local event in a test) lets go of every engine still alive.
    virtual ~EngineStatic();

    // EndEngine(engine) runs when the engine is destroyed, after all its objects are gone.
    void Bind(Engine& engine);
    // The engine of an object in a scene; nullptr for one in none.
    static Engine* EngineOf(const Object& object);

private:
    friend class Engine;
    virtual void EndEngine(Engine& engine) = 0;

    std::vector<Engine*> engines_;  // every engine bound and not yet destroyed
};

}  // namespace eng
