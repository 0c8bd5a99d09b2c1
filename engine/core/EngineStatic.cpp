/*
 * Links statics and engines in both directions, so whichever is destroyed first removes itself
 * from the other.
 */
#include "engine/core/EngineStatic.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

EngineStatic::~EngineStatic() {
    for (Engine* engine : engines_) {
        std::erase(engine->statics_, this);
    }
}

void EngineStatic::Bind(Engine& engine) {
    // A duplicate entry would make EndStatics call EndEngine twice.
    if (std::find(engines_.begin(), engines_.end(), &engine) != engines_.end()) {
        return;
    }
    engines_.push_back(&engine);
    engine.statics_.push_back(this);
}

Engine* EngineStatic::EngineOf(const Object& object) {
    return object.homeEngine();
}

}  // namespace eng
