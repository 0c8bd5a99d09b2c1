/*
 * Passes one window event on to the game: pointer events are queued with their canvas point, and
 * key events go to the services.
 */
#include "app/WindowInput.h"

#include "app/GameServices.h"
#include "engine/input/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace rimblade {

void FeedInput(const eng::WindowEvent& event, GameServices& services) {
    eng::Input& input = services.input();
    switch (event.type) {
        case eng::WindowEventType::PointerDown:
            input.QueuePointerDown(event.canvas);
            break;
        case eng::WindowEventType::PointerMove:
            input.QueuePointerMove(event.canvas);
            break;
        case eng::WindowEventType::PointerUp:
            input.QueuePointerUp(event.canvas);
            break;
        case eng::WindowEventType::KeyDown:
            services.KeyDown(event.key);
            break;
        case eng::WindowEventType::KeyUp:
            services.KeyUp(event.key);
            break;
        // Resize and fullscreen events also arrive here, after WindowLoop::Handle has acted on
        // them.
        default:
            break;
    }
}

}  // namespace rimblade
