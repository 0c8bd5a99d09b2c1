#pragma once

// The running game as the page's own scripts may look at it, the headless runner's `state`
// in the browser: window.rimblade.state("playBtn,restartBtn") returns a JSON text with
//   gameState, currentState, highestState, coins ... (the runner's game fields)
//   readyToThrow, pathClear   (what the bot looks at before it throws)
//   tap                       a point of the play field no button covers
//   buttons.NAME              where a press reaches the named button, or why it cannot
// Points are in the canvas element's own pixels (origin top-left), so a script presses them
// through the page's real input. Read-only: it changes nothing in the game.

#include <string>

namespace rimblade {

class GameServices;

class PageProbe {
public:
    // The game the page looks at from now on; null when none runs.
    static void Watch(GameServices* services);
    // The JSON text described above; "{}" while no game runs.
    static std::string State(const std::string& buttonNames);
};

}  // namespace rimblade
