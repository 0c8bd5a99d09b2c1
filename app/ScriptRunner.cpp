/*
 * Drives the engine frame by frame on behalf of script commands. RunScript hands each line to
 * RunLine, which parses it and passes a command on to Execute. Frames run through Step alone, so
 * the time limit, the hook before a frame and the game's quit are checked in one place. Once
 * finished_ is set, Step and Execute do nothing more, which is how an end inside one command also
 * stops the loops around it.
 */
#include "app/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "platform/clock/LocalClock.h"

namespace rimblade {

using Kind = ScriptCommand::Kind;

// Default stream formatting drops trailing zeros, so 60.0 gives "60 s".
std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

// Rounds to the nearest frame, because 1/60 is not exact in binary and truncating could lose a
// frame. 0.05 s gives 3 frames; 0.005 s is 0.3 of a frame and gives 0.
std::int64_t FramesFor(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds / ScriptRunner::kFrameSeconds));
}

ScriptRunner::ScriptRunner(eng::Engine& engine, RunnerHost& host, std::ostream& out,
                           eng::Preferences* prefs, eng::LocalClock* clock)
    : engine_(engine), host_(host), out_(out), prefs_(prefs), clock_(clock) {}

ScriptRunner::~ScriptRunner() {
    // The sink captures this runner, so it must not outlive it. A sink set by someone else is left
    // alone.
    if (forwardingLog_) {
        engine_.log().SetSink({});
    }
}

void ScriptRunner::ForwardLog() {
    forwardingLog_ = true;
    engine_.log().SetSink([this](const std::string& line) { out_ << "log: " << line << '\n'; });
}

bool ScriptRunner::Step() {
    if (finished_) {
        return false;
    }
    // Half a frame of slack absorbs rounding in the summed time. With a limit of 1 s, 59 frames
    // give 0.983 + 0.008, still below it, so the 60th runs; after that the sum is past 1 even if
    // the time reads 0.99999.
    if (maxSeconds_ && engine_.time().timeAsDouble() + kFrameSeconds / 2 >= *maxSeconds_) {
        Finish("reached the time limit of " + FormatSeconds(*maxSeconds_) + " of game time");
        return false;
    }
    if (beforeFrame_) {
        beforeFrame_();
        // The hook may call Finish itself, and then this frame must not run.
        if (finished_) {
            return false;
        }
    }
    engine_.Frame();
    if (engine_.quitRequested()) {
        Finish("the game quit");
        return false;
    }
    return !finished_;
}

void ScriptRunner::RunToEnd() {
    while (Step()) {
    }
}

// The first reason wins: later calls print nothing, so the output has a single end line.
void ScriptRunner::Finish(std::string_view why) {
    if (!finished_) {
        finished_ = true;
        out_ << "end: " << why << '\n';
    }
}

// Only counts and prints; the run goes on. A line of 0 or below leaves the line number out.
void ScriptRunner::Fail(int line, std::string_view message) {
    ++failures_;
    out_ << "error: ";
    if (line > 0) {
        out_ << "line " << line << ": ";
    }
    out_ << message << '\n';
}

void ScriptRunner::RunScript(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    // finished_ is tested first, so no further line is taken from the input after the run has
    // ended.
    while (!finished_ && std::getline(script, line)) {
        RunLine(line, ++lineNumber);
    }
}

void ScriptRunner::RunLine(std::string_view line, int lineNumber) {
    const ParsedLine parsed = ParseScriptLine(line, lineNumber);
    if (const auto* error = std::get_if<ScriptLineError>(&parsed)) {
        Fail(lineNumber, error->message);
    } else if (const auto* command = std::get_if<ScriptCommand>(&parsed)) {
        Execute(*command);
    }
    // Someone typing commands sees each answer at once.
    out_.flush();
}

void ScriptRunner::RunFrames(std::int64_t frames) {
    // A count of zero or less runs nothing, and an ended run cuts the wait short without an error.
    for (std::int64_t i = 0; i < frames && Step(); ++i) {
    }
}

// Polls the condition before the first frame and after each one, so a condition that already holds
// costs no frame. A timeout of 0.05 s allows 3 frames and 4 checks; a timeout of 0 still checks
// once.
void ScriptRunner::RunUntil(const ScriptCommand& command, const std::function<bool()>& done,
                            const std::function<std::string()>& describe) {
    const std::string what =
        std::string(CommandName(command.kind)) + " " +
        (command.kind == Kind::UntilLoads ? std::to_string(std::llround(command.number))
                                          : command.text);
    // Counted in frames, so a limit means the same game time in every run.
    const std::int64_t limit = FramesFor(command.timeout);
    for (std::int64_t frame = 0;; ++frame) {
        if (done()) {
            return;
        }
        if (frame >= limit) {
            break;
        }
        if (!Step()) {
            // The frame that ended the run may also have met the condition, which then counts as
            // success.
            if (!done()) {
                Fail(command.line, what + ": the run ended first (" + describe() + ")");
            }
            return;
        }
    }
    Fail(command.line,
         what + ": not reached within " + FormatSeconds(command.timeout) + " (" + describe() + ")");
}

// Both events are queued before the single Step, so press and release fall in the same frame.
void ScriptRunner::Press(eng::Vec2 canvas) {
    host_.QueuePointerDown(canvas);
    host_.QueuePointerUp(canvas);
    Step();
}

nlohmann::ordered_json ScriptRunner::StateSnapshot() {
    nlohmann::ordered_json state;
    state["scene"] = engine_.activeSceneName();
    state["loads"] = engine_.sceneLoadCount();
    state["frame"] = engine_.time().frameCount();
    // Whole milliseconds keep floating-point noise out of the output: 61 frames, 1.01666... s,
    // print as 1.017.
    state["time"] = std::round(engine_.time().timeAsDouble() * 1000.0) / 1000.0;
    // The game's fields are always there, null while the game does not show them.
    for (const char* key : {"gameState", "currentState", "highestState", "coins", "knifeCount",
                            "isBoss", "isRevived", "disableTouch"}) {
        state[key] = nullptr;
    }
    // The knife shop's fields while the shop is the scene (selected skin, preview cell, price,
    // lock, coins shown, buttons shown).
    if (engine_.activeSceneName() == kShopScene) {
        state["shop"] = nullptr;
    }
    if (const auto gameState = host_.GameStateName()) {
        state["gameState"] = *gameState;
    }
    // Comes after the nulls are set, so that the host can replace them.
    host_.AddGameFields(state);
    return state;
}

nlohmann::ordered_json ScriptRunner::PrefsSnapshot() const {
    // Starts as an object, since a default json value is null and an empty store would print as
    // null instead of {}.
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    if (prefs_ == nullptr) {
        return prefs;
    }
    for (const auto& entry : prefs_->Snapshot()) {
        // The generic visitor assigns the value in its stored type, so a number is not turned into
        // text.
        std::visit([&prefs, &entry](const auto& v) { prefs[entry.first] = v; }, entry.second);
    }
    return prefs;
}

void ScriptRunner::Screenshot(const ScriptCommand& command) {
    struct Outcome {
        bool done = false;
        bool ok = false;
        std::string detail;
    };
    // Shared with the callback, which may still be called after this method has given up and
    // returned.
    auto outcome = std::make_shared<Outcome>();
    std::string reason;
    const bool asked = host_.RequestScreenshot(
        command.text,
        [outcome](bool ok, const std::string& detail) {
            outcome->done = true;
            outcome->ok = ok;
            outcome->detail = detail;
        },
        reason);
    if (!asked) {
        Fail(command.line, "screenshot " + command.text + ": " + reason);
        return;
    }
    // The picture is of the next frame, written once that frame is rendered.
    for (int frame = 0; frame < 3 && !outcome->done && Step(); ++frame) {
    }
    // Either three frames went by without an answer or the run ended first.
    if (!outcome->done) {
        Fail(command.line, "screenshot " + command.text + ": no frame was rendered");
    } else if (!outcome->ok) {
        Fail(command.line, "screenshot " + command.text + ": could not be written" +
                               (outcome->detail.empty() ? "" : " (" + outcome->detail + ")"));
    }
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    if (finished_) {
        return;
    }
    const int line = command.line;
    switch (command.kind) {
        case Kind::Wait:
            RunFrames(std::llround(command.number));
            return;
        case Kind::WaitSeconds:
            RunFrames(FramesFor(command.number));
            return;
        case Kind::Until:
            // An absent state name equals no text, so the wait goes on while the host reports
            // none.
            RunUntil(
                command, [&] { return host_.GameStateName() == command.text; },
                [&] { return "game state " + host_.GameStateName().value_or("none"); });
            return;
        case Kind::UntilScene:
            // A name that can never match fails at once instead of running frames up to the
            // timeout.
            if (!engine_.HasScene(command.text)) {
                Fail(line, "until_scene: no scene is named '" + command.text + "'");
                return;
            }
            RunUntil(
                command,
                [&] {
                    // While a load is pending the active scene is still the old one, so a reload
                    // of the same scene would match too early.
                    return !engine_.sceneLoadPending() && engine_.activeSceneName() == command.text;
                },
                [&] { return "scene " + engine_.activeSceneName(); });
            return;
        case Kind::UntilLoads:
            // Compares with the engine's running total, not with loads since this command began.
            RunUntil(
                command, [&] { return engine_.sceneLoadCount() >= command.number; },
                [&] { return std::to_string(engine_.sceneLoadCount()) + " loads"; });
            return;
        case Kind::UntilClickable: {
            // Written by the condition and read by the description; RunUntil checks the condition
            // before it describes, so the text is current.
            std::string lastError;
            RunUntil(
                command,
                [&] {
                    lastError = FindClickTarget(engine_.scene(), host_, command.text).error;
                    return lastError.empty();
                },
                [&] { return lastError; });
            return;
        }
        case Kind::Tap:
            Press(host_.FreeTapPoint());
            return;
        case Kind::Key:
            if (!host_.QueueKeyDown(command.text)) {
                Fail(line, "key: no key is named '" + command.text + "'");
                return;
            }
            Step();
            return;
        case Kind::Click: {
            // Looks for the target once, before any frame runs; a script that must wait for it
            // uses the UntilClickable command first.
            const ClickTarget target = FindClickTarget(engine_.scene(), host_, command.text);
            if (!target.centre) {
                Fail(line, "click: " + target.error);
                return;
            }
            Press(*target.centre);
            return;
        }
        case Kind::State:
            out_ << "state: " << StateSnapshot().dump() << '\n';
            return;
        case Kind::Prefs:
            if (prefs_ == nullptr) {
                Fail(line, "prefs: this run has no preference store");
                return;
            }
            out_ << "prefs: " << PrefsSnapshot().dump() << '\n';
            return;
        case Kind::Clock:
        case Kind::Zone:
            if (clock_ == nullptr) {
                Fail(line, std::string(CommandName(command.kind)) + ": this run has no wall clock");
                return;
            }
            if (command.kind == Kind::Clock) {
                clock_->Shift(std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::duration<double>(command.number)));
            } else {
                // Hours become whole seconds: 5.5 gives 19800 and -3.5 gives -12600.
                clock_->SetZoneOffset(std::chrono::seconds(std::llround(command.number * 3600.0)));
            }
            return;
        case Kind::Ad:
        case Kind::Orientation: {
            // Both host calls answer with an empty string on success and the problem otherwise.
            const std::string problem = command.kind == Kind::Ad
                                            ? host_.RaiseAdEvent(command.text, command.format,
                                                                 command.event, command.message)
                                            : host_.ForceOrientation(command.text);
            if (!problem.empty()) {
                Fail(line, std::string(CommandName(command.kind)) + ": " + problem);
            }
            return;
        }
        case Kind::Screenshot:
            Screenshot(command);
            return;
        case Kind::Quit:
            Finish("quit");
            return;
    }
}

}  // namespace rimblade
