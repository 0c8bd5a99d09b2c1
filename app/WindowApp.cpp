#include <ostream>

#include "app/App.h"

namespace rimblade {

int RunWindow(const AppOptions& options, std::ostream& out) {
    // WIRING: the SDL window loop lands here with the window and renderer backends.
    (void)options;
    out << "rimblade: the window mode is not built yet; try --headless\n";
    return kExitFailed;
}

}  // namespace rimblade
