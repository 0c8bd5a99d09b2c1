/*
 * Gives the page's script a JSON picture of the running game through one exported C function.
 * Watch() registers the game or clears it, and State() looks the pointer up afresh on each call.
 * One letterbox, read at the start of the call, converts all the points, so they agree with each
 * other and with the reported canvas size.
 */
#include "platform/web/PageProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ClickTarget.h"
#include "app/GameServices.h"
#include "engine/core/Engine.h"
#include "engine/render/Letterbox.h"
#include "platform/sdl/SdlWindow.h"

namespace rimblade {
namespace {

// Returns a reference, so Watch() assigns the same pointer that State() reads. It owns nothing: it
// must be cleared before the services are destroyed.
GameServices*& Watched() {
    static GameServices* services = nullptr;
    return services;
}

nlohmann::ordered_json Point(const eng::Letterbox& box, eng::Vec2 canvas) {
    const eng::Vec2 window = box.CanvasToWindow(canvas);
    return {{"x", window.x}, {"y", window.y}};
}

}  // namespace

void PageProbe::Watch(GameServices* services) {
    Watched() = services;
}

std::string PageProbe::State(const std::string& buttonNames) {
    GameServices* services = Watched();
    if (services == nullptr || services->window() == nullptr) {
        return "{}";
    }
    const eng::Letterbox box = services->window()->Letterbox();
    nlohmann::ordered_json state;
    state["gameState"] = services->GameStateName().value_or("");
    services->AddGameFields(state);
    state["readyToThrow"] = services->ReadyToThrow();
    state["pathClear"] = services->ThrowPathClear();
    state["tap"] = Point(box, services->FreeTapPoint());
    state["canvas"] = {{"width", box.WindowWidth()}, {"height", box.WindowHeight()}};
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    std::istringstream names(buttonNames);
    // "playBtn,restartBtn" gives two entries; an empty text gives none, and buttons stays an empty
    // object.
    for (std::string name; std::getline(names, name, ',');) {
        const ClickTarget target = FindClickTarget(services->engine().scene(), *services, name);
        buttons[name] = target.centre ? Point(box, *target.centre)
                                      : nlohmann::ordered_json{{"error", target.error}};
    }
    state["buttons"] = std::move(buttons);
    // Text that is not valid UTF-8 would make dump() throw; with this handler the bad bytes become
    // replacement characters. The -1 keeps the output on one line.
    return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace rimblade

// Called by the page's script (window.rimblade.state); the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rimblade_page_state(const char* buttonNames) {
    static std::string text;
    text = rimblade::PageProbe::State(buttonNames != nullptr ? buttonNames : "");
    return text.c_str();
}
