#pragma once

// What the headless runner and the bot need of the running game, so that they drive it the way
// a player would: input through the input service, buttons reached only where a finger could
// reach them, and read-only looks at the game's state. GameServices implements it on the real
// engine modules; the runner itself knows no game class.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace rimblade {

// Whether a press at the centre of an object's button would reach that button.
struct ButtonReach {
    bool hasButton = false;
    eng::Vec2 centre;       // canvas pixels, origin bottom-left
    std::string blockedBy;  // empty when the press would reach the button; otherwise why not
};

using CaptureDoneFn = std::function<void(bool ok, const std::string& pathOrReason)>;

class RunnerHost {
public:
    virtual ~RunnerHost() = default;

    // Queued input, applied at the next frame's input read. Points are canvas pixels.
    virtual void QueuePointerDown(eng::Vec2 canvas) = 0;
    virtual void QueuePointerUp(eng::Vec2 canvas) = 0;
    // False when the input service knows no key of that name.
    virtual bool QueueKeyDown(std::string_view keyName) = 0;

    virtual ButtonReach ReachButton(eng::GameObject& object) = 0;
    // A point of the play field that no button covers, for a tap that throws.
    virtual eng::Vec2 FreeTapPoint() = 0;

    // The game manager's state by name; nothing while no game manager lives.
    virtual std::optional<std::string> GameStateName() = 0;
    // Adds the game's fields to a `state` snapshot (currentState, coins, knifeCount ...).
    virtual void AddGameFields(nlohmann::ordered_json& state) = 0;

    // A PNG of the next rendered frame; false (with `reason`) when no picture can be made.
    virtual bool RequestScreenshot(const std::string& path, CaptureDoneFn done,
                                   std::string& reason) = 0;

    // The script's `ad` command: the simulated network sends the event; empty when it did,
    // otherwise why it could not.
    virtual std::string RaiseAdEvent(const std::string& network, const std::string& format,
                                     const std::string& event, const std::string& message) {
        (void)network;
        (void)format;
        (void)event;
        (void)message;
        return "this run has no ad networks";
    }
    // The script's `orientation` command ("portrait" or "landscape"); empty when done.
    virtual std::string ForceOrientation(const std::string& orientation) {
        (void)orientation;
        return "this run has no ad screens";
    }
};

}  // namespace rimblade
