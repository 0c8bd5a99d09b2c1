#pragma once

// The two ways the game runs: in a window on the real clock, or headless at a fixed step with
// the script runner and the bot. Exit status: 0 when all went well, 1 when a command or the
// run failed, 2 when the command line or the game's content is not valid.

#include <functional>
#include <iosfwd>

#include "app/AppOptions.h"

namespace rimblade {

class GameServices;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitInvalid = 2;

// Game seconds the demo plays before it takes its picture.
inline constexpr double kDemoSeconds = 10.0;

// How a window run is driven. The desktop loops until the window closes; the browser hands
// every frame to its own frame callback, and RunWindow returns before the first frame.
struct WindowDriver {
    // Takes `frame` and runs it once per display frame for as long as it returns true; `frame`
    // owns the game, so it may be kept and run after RunWindow has returned. Empty: a plain loop.
    std::function<void(std::function<bool()> frame)> loop;
    // Called once the services are up, before the game loads (the browser's storage).
    std::function<void(GameServices&)> prepare;
    // The headless runner's fixed step of 1/60 s per frame in place of real time, so that a
    // seeded run plays the same game.
    bool fixedStep = false;
};

int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out);
// With options.autoplay the bot plays, as in a headless run. `out` must outlive the run.
int RunWindow(const AppOptions& options, std::ostream& out, const WindowDriver& driver = {});

}  // namespace rimblade
