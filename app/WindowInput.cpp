#include "app/WindowInput.h"

#include "engine/input/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace rimblade {

void FeedInput(const eng::WindowEvent& event, eng::Input& input) {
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
            if (event.key != "F11") {
                input.QueueKeyDown(event.key);
            }
            break;
        case eng::WindowEventType::KeyUp:
            if (event.key != "F11") {
                input.QueueKeyUp(event.key);
            }
            break;
        default:
            break;
    }
}

}  // namespace rimblade
