/*
 * Looks a name up among the scene's objects, then asks the host whether that object's button can
 * be reached, and returns either a point or the reason there is none.
 */
#include "app/ClickTarget.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace rimblade {

ClickTarget FindClickTarget(const eng::Scene& scene, RunnerHost& host, std::string_view name) {
    std::vector<eng::GameObject*> named;
    for (eng::GameObject* object : scene.objects()) {
        if (!object->isDestroying() && object->name() == name) {
            named.push_back(object);
        }
    }
    const std::string quoted = "'" + std::string(name) + "'";
    if (named.empty()) {
        return {std::nullopt, "no object named " + quoted};
    }
    // A shared name is refused, as picking one would make the press depend on the scene's object
    // order.
    if (named.size() > 1) {
        return {std::nullopt, std::to_string(named.size()) + " objects are named " + quoted};
    }
    const ButtonReach reach = host.ReachButton(*named.front());
    if (!reach.hasButton) {
        return {std::nullopt, quoted + " has no button"};
    }
    if (!reach.blockedBy.empty()) {
        return {std::nullopt, quoted + " cannot be pressed: " + reach.blockedBy};
    }
    return {reach.centre, {}};
}

}  // namespace rimblade
