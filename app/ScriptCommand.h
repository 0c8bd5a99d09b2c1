#pragma once

// One line of a headless runner script, parsed. The script language, one command a line,
// '#' starts a comment:
//   wait N                   run N frames
//   wait_s S                 run S seconds of game time
//   until STATE [S]          run until the game state is STATE (Prepare, Playing, Revive,
//                            GameOver, FinishState); an error after S game seconds (30)
//   until_scene NAME [S]     ... until the active scene is NAME
//   until_loads N [S]        ... until N scene loads have happened since the start
//   until_clickable NAME [S] ... until `click NAME` would reach its button
//   tap                      a primary pointer press and release on the play field
//   key K                    a key press and release, doing what the desktop's key map says
//                            (SDL key names, spaces included: Space, Return, Escape, O ...)
//   click NAME               press and release the button of the object named NAME
//   state | prefs            print a snapshot line
//   clock S                  move the local wall clock S seconds (negative allowed)
//   zone H                   set the local time zone to UTC+H hours (H may be fractional)
//   screenshot FILE          write a picture of the next frame as PNG
//   ad NETWORK FORMAT EVENT [MESSAGE]
//                            (--ads=manual) the network sends EVENT for the newest ad of
//                            FORMAT: NETWORK facebook, google, veltra; FORMAT banner,
//                            interstitial, rewarded, video; MESSAGE the rest of the line, for
//                            failed, failed_to_show and error; an error when the network could
//                            not send that event now
//   orientation O            the screen reports portrait or landscape from now on
//   quit                     end the run

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rimblade {

struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitSeconds,
        Until,
        UntilScene,
        UntilLoads,
        UntilClickable,
        Tap,
        Key,
        Click,
        State,
        Prefs,
        Clock,
        Zone,
        Screenshot,
        Ad,
        Orientation,
        Quit,
    };

    static constexpr double kDefaultTimeout = 30.0;

    Kind kind = Kind::Quit;
    int line = 0;
    std::string text;    // the state, scene, button or key name, the file, the
                         // orientation, or the ad's network
    std::string format;  // ad: the format, the event and the message
    std::string event;
    std::string message;
    double number = 0.0;               // frames, seconds, loads, hours
    double timeout = kDefaultTimeout;  // game seconds, for the until commands
};

// A line with no command (blank or a comment).
struct NoCommand {};

// What is wrong with a line, without the line number (the caller adds it).
struct ScriptLineError {
    std::string message;
};

using ParsedLine = std::variant<NoCommand, ScriptCommand, ScriptLineError>;

ParsedLine ParseScriptLine(std::string_view line, int lineNumber);

// The command's name as written in scripts.
std::string_view CommandName(ScriptCommand::Kind kind);

// The game state names `until` accepts.
bool IsGameStateName(std::string_view name);

}  // namespace rimblade
