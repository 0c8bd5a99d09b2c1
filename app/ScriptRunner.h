#pragma once

// Runs the headless game a script at a time: each command runs frames on the engine or looks at
// the game, and prints what it found on the output ("state: {...}", "prefs: {...}",
// "error: line N: ..."). The engine's debug log goes to the same output as "log: TEXT" lines, in
// the order they were written. A failed command is counted and the script goes on; the caller
// turns the count into the exit status.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClickTarget.h"
#include "app/RunnerHost.h"
#include "app/ScriptCommand.h"

namespace eng {
class Engine;
class GameObject;
class LocalClock;
class Preferences;
}  // namespace eng

namespace rimblade {

class ScriptRunner {
public:
    // Frames of one headless step: game time moves 1/60 s a frame.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The scene whose snapshot carries the knife shop's fields under "shop".
    static constexpr std::string_view kShopScene = "Character";

    // `prefs` and `clock` may be null (the commands that need them then fail).
    ScriptRunner(eng::Engine& engine, RunnerHost& host, std::ostream& out,
                 eng::Preferences* prefs = nullptr, eng::LocalClock* clock = nullptr);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Prints the engine's log lines on the output (and stops doing so when the runner goes).
    void ForwardLog();
    // Game time after which no more frames run.
    void SetMaxSeconds(std::optional<double> seconds) { maxSeconds_ = seconds; }
    // Called before every frame the runner runs (the bot plays there).
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    // One frame, unless the run is over. False once it is.
    bool Step();
    // Frames until the run is over (the bot alone decides what happens).
    void RunToEnd();

    // Reads, checks and runs the lines one at a time (standard input works as it is typed).
    void RunScript(std::istream& script);
    void RunLine(std::string_view line, int lineNumber);
    void Execute(const ScriptCommand& command);

    // Ends the run: no more frames; prints "end: WHY".
    void Finish(std::string_view why);
    // The run ended by `quit`, the game's own quit, the time cap or Finish.
    bool finished() const { return finished_; }
    int failures() const { return failures_; }
    // Prints "error: line N: MESSAGE" (or "error: MESSAGE" with no line) and counts it.
    void Fail(int line, std::string_view message);

    // A press and release in the next frame, at a canvas point.
    void Press(eng::Vec2 canvas);

    // The snapshot lines, as printed.
    nlohmann::ordered_json StateSnapshot();
    nlohmann::ordered_json PrefsSnapshot() const;

private:
    // Runs frames until `done` holds; an error once `seconds` of game time have gone by.
    void RunUntil(const ScriptCommand& command, const std::function<bool()>& done,
                  const std::function<std::string()>& describe);
    void RunFrames(std::int64_t frames);
    void Screenshot(const ScriptCommand& command);

    eng::Engine& engine_;
    RunnerHost& host_;
    std::ostream& out_;
    eng::Preferences* prefs_;
    eng::LocalClock* clock_;
    std::function<void()> beforeFrame_;
    std::optional<double> maxSeconds_;
    bool finished_ = false;
    bool forwardingLog_ = false;
    int failures_ = 0;
};

// "2.5 s"
std::string FormatSeconds(double seconds);
// How many frames cover `seconds` of game time at the headless step.
std::int64_t FramesFor(double seconds);

}  // namespace rimblade
