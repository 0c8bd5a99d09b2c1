#pragma once

// The two ways the game runs: in a window on the real clock, or headless at a fixed step with
// the script runner and the bot. Exit status: 0 when all went well, 1 when a command or the
// run failed, 2 when the command line or the game's content is not valid.

#include <iosfwd>

#include "app/AppOptions.h"

namespace rimblade {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitInvalid = 2;

// Game seconds the demo plays before it takes its picture.
inline constexpr double kDemoSeconds = 10.0;

int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out);
int RunWindow(const AppOptions& options, std::ostream& out);

}  // namespace rimblade
