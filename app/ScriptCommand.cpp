/*
 * Turns one line of a runner script into a command, an error or nothing. The line is cut at its
 * comment and trimmed, its first word is looked up in one table, and that row's argument shape
 * picks the branch that checks the other words and fills the command. Words are views into the
 * caller's line; text is copied only into the command or an error message. The first problem found
 * ends the parse.
 */
#include "app/ScriptCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace rimblade {
namespace {

using Kind = ScriptCommand::Kind;

// How a command's arguments look.
enum class Args {
    None,
    Frames,        // a whole number >= 0
    Seconds,       // a number >= 0
    Signed,        // any number
    Name,          // one word
    NameTimeout,   // one word, then optionally seconds > 0
    CountTimeout,  // a whole number >= 0, then optionally seconds > 0
    Rest,          // the rest of the line (a file name may hold spaces)
    KeyName,       // the rest of the line (SDL's key names may hold spaces: "Keypad Enter")
    AdEvent,       // network, format, event, then optionally a message to the end of the line
    Orientation,   // portrait or landscape
};

struct CommandSpec {
    std::string_view name;
    Kind kind;
    Args args;
};

// Each kind has one row, and the table is read both ways: the parser finds a row by its name,
// CommandName by its kind. A kind without a row could not be written in a script and would be
// named "?".
constexpr std::array kCommands{
    CommandSpec{"wait", Kind::Wait, Args::Frames},
    CommandSpec{"wait_s", Kind::WaitSeconds, Args::Seconds},
    CommandSpec{"until", Kind::Until, Args::NameTimeout},
    CommandSpec{"until_scene", Kind::UntilScene, Args::NameTimeout},
    CommandSpec{"until_loads", Kind::UntilLoads, Args::CountTimeout},
    CommandSpec{"until_clickable", Kind::UntilClickable, Args::NameTimeout},
    CommandSpec{"tap", Kind::Tap, Args::None},
    CommandSpec{"key", Kind::Key, Args::KeyName},
    CommandSpec{"click", Kind::Click, Args::Name},
    CommandSpec{"state", Kind::State, Args::None},
    CommandSpec{"prefs", Kind::Prefs, Args::None},
    CommandSpec{"clock", Kind::Clock, Args::Signed},
    CommandSpec{"zone", Kind::Zone, Args::Signed},
    CommandSpec{"screenshot", Kind::Screenshot, Args::Rest},
    CommandSpec{"ad", Kind::Ad, Args::AdEvent},
    CommandSpec{"orientation", Kind::Orientation, Args::Orientation},
    CommandSpec{"quit", Kind::Quit, Args::None},
};

// ReadArguments spells these names out again in its error messages, so a change to either list has
// to be made there too.
constexpr std::array<std::string_view, 3> kAdNetworks{"facebook", "google", "veltra"};
constexpr std::array<std::string_view, 4> kAdFormats{"banner", "interstitial", "rewarded", "video"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view word) {
    return std::find(names.begin(), names.end(), word) != names.end();
}

// The error for `until` repeats this list as well.
constexpr std::array<std::string_view, 5> kGameStates{"Prepare", "Playing", "Revive", "GameOver",
                                                      "FinishState"};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The words are views into `text`, which must outlive them. ReadArguments relies on this to find
// where a word sits in its line. A run of spaces counts as one gap, so no word is empty.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// The whole text has to be a number: "1.5" gives 1.5, while "1.5s" leaves the "s" unread and is
// refused. from_chars also reads "inf" and "nan", which the finite check turns away.
std::optional<double> ToNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "2.5" is refused because reading stops at the point, and "-1" because it is below 0. The result
// is a double to fit the command's one number field, which holds whole numbers of this size
// exactly.
std::optional<double> ToWholeNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Beyond a billion frames or loads is a typing slip, not a plan.
    if (result.ec != std::errc() || result.ptr != end || value < 0 || value > 1000000000) {
        return std::nullopt;
    }
    return static_cast<double>(value);
}

// The match is exact, case included. The pointer leads into the static table, so it stays valid;
// null means no such command.
const CommandSpec* FindCommand(std::string_view name) {
    for (const auto& spec : kCommands) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

ScriptLineError Error(std::string_view command, std::string_view what) {
    return {std::string(command) + ": " + std::string(what)};
}

// Reads the optional timeout of an until command.
std::optional<ScriptLineError> ReadTimeout(const std::vector<std::string_view>& words,
                                           ScriptCommand& command) {
    // words[0] is the command and words[1] its name or count, so a limit can only be the third
    // word. Without one the command keeps its default of 30 seconds.
    if (words.size() < 3) {
        return std::nullopt;
    }
    const auto seconds = ToNumber(words[2]);
    if (!seconds || *seconds <= 0.0) {
        return Error(words[0], "the time limit must be a number of seconds above 0, not '" +
                                   std::string(words[2]) + "'");
    }
    command.timeout = *seconds;
    return std::nullopt;
}

// `words` must hold at least the command itself, or the count below would wrap around. `rest` is
// the same line after the command word. `command` arrives with its kind and line set, and each
// branch adds only the fields its shape uses.
ParsedLine ReadArguments(const CommandSpec& spec, std::string_view rest,
                         const std::vector<std::string_view>& words, ScriptCommand command) {
    const std::size_t argCount = words.size() - 1;
    auto expectCount = [&](std::size_t low, std::size_t high) {
        return argCount >= low && argCount <= high;
    };
    switch (spec.args) {
        case Args::None:
            if (argCount != 0) {
                return Error(spec.name, "takes no argument");
            }
            return command;
        case Args::Frames:
        case Args::Seconds:
        case Args::Signed: {
            if (!expectCount(1, 1)) {
                return Error(spec.name, "needs exactly one number");
            }
            // Only a frame count must be whole; the other two shapes take fractions, so `zone 5.5`
            // gives 5.5.
            const auto value =
                spec.args == Args::Frames ? ToWholeNumber(words[1]) : ToNumber(words[1]);
            if (!value || (spec.args == Args::Seconds && *value < 0.0)) {
                const char* wanted = spec.args == Args::Frames    ? "a whole number of frames"
                                     : spec.args == Args::Seconds ? "a number of seconds, 0 or more"
                                                                  : "a number";
                return Error(spec.name, std::string("needs ") + wanted + ", not '" +
                                            std::string(words[1]) + "'");
            }
            // Beyond about thirty years the clock stops being a clock; a zone is within a day.
            const double limit = command.kind == Kind::Zone ? 24.0 : 1e9;
            // The limit itself is allowed, in both directions: `zone -24` passes and `zone 24.5`
            // is refused.
            if (spec.args == Args::Signed && std::abs(*value) > limit) {
                return Error(spec.name, "'" + std::string(words[1]) + "' is out of range");
            }
            command.number = *value;
            return command;
        }
        case Args::Name:
            if (!expectCount(1, 1)) {
                return Error(spec.name, "needs exactly one name");
            }
            command.text = words[1];
            return command;
        case Args::NameTimeout:
            if (!expectCount(1, 2)) {
                return Error(spec.name, "needs a name and optionally a time limit in seconds");
            }
            command.text = words[1];
            // Of the commands with this shape, only `until` has a fixed list to check against.
            // Scene and button names pass as written, so a misspelt one is not noticed here.
            if (command.kind == Kind::Until && !IsGameStateName(command.text)) {
                return Error(spec.name, "'" + command.text +
                                            "' is no game state (Prepare, Playing, Revive, "
                                            "GameOver, FinishState)");
            }
            if (auto error = ReadTimeout(words, command)) {
                return *error;
            }
            return command;
        case Args::CountTimeout: {
            if (!expectCount(1, 2)) {
                return Error(spec.name, "needs a count and optionally a time limit in seconds");
            }
            const auto count = ToWholeNumber(words[1]);
            if (!count) {
                return Error(spec.name,
                             "needs a whole number, not '" + std::string(words[1]) + "'");
            }
            command.number = *count;
            if (auto error = ReadTimeout(words, command)) {
                return *error;
            }
            return command;
        }
        case Args::AdEvent: {
            if (argCount < 3) {
                return Error(spec.name, "needs a network, a format and an event");
            }
            if (!OneOf(kAdNetworks, words[1])) {
                return Error(spec.name, "'" + std::string(words[1]) +
                                            "' is no network (facebook, google, veltra)");
            }
            if (!OneOf(kAdFormats, words[2])) {
                return Error(spec.name, "'" + std::string(words[2]) +
                                            "' is no format (banner, interstitial, rewarded, "
                                            "video)");
            }
            command.text = words[1];
            command.format = words[2];
            // The event is not checked against a list, unlike the network and the format.
            command.event = words[3];
            if (argCount > 3) {
                // The message is the rest of the line after the event, as written.
                const std::size_t at = static_cast<std::size_t>(words[4].data() - rest.data());
                command.message = Trim(rest.substr(at));
            }
            return command;
        }
        case Args::Orientation:
            if (!expectCount(1, 1) || (words[1] != "portrait" && words[1] != "landscape")) {
                return Error(spec.name, "needs portrait or landscape");
            }
            command.text = words[1];
            return command;
        case Args::KeyName:
            if (argCount == 0) {
                return Error(spec.name, "needs exactly one name");
            }
            // Taken from `rest` and not from the words, so inner spaces survive: `key Keypad
            // Enter` gives "Keypad Enter".
            command.text = Trim(rest);
            return command;
        case Args::Rest:
            if (argCount == 0) {
                return Error(spec.name, "needs a file name");
            }
            command.text = Trim(rest);
            return command;
    }
    // Every shape returns inside the switch, so this is reached only by a value outside the enum.
    return Error(spec.name, "cannot be read");
}

}  // namespace

ParsedLine ParseScriptLine(std::string_view line, int lineNumber) {
    // The cut comes before the split, so a '#' starts a comment even inside a word: `screenshot
    // a#b.png` asks for the file "a".
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    line = Trim(line);
    if (line.empty()) {
        return NoCommand{};
    }
    // The line is trimmed and not empty here, so there is a first word and it starts at the line's
    // first character. The cut that makes `rest` depends on both.
    const auto words = SplitWords(line);
    const CommandSpec* spec = FindCommand(words[0]);
    if (spec == nullptr) {
        return ScriptLineError{"unknown command '" + std::string(words[0]) + "'"};
    }
    ScriptCommand command;
    command.kind = spec->kind;
    command.line = lineNumber;
    const std::string_view rest = line.substr(words[0].size());
    return ReadArguments(*spec, rest, words, std::move(command));
}

// The view points at a literal in the table, so the caller may keep it.
std::string_view CommandName(ScriptCommand::Kind kind) {
    for (const auto& spec : kCommands) {
        if (spec.kind == kind) {
            return spec.name;
        }
    }
    return "?";
}

// Case counts: "playing" is not a state.
bool IsGameStateName(std::string_view name) {
    for (const auto state : kGameStates) {
        if (state == name) {
            return true;
        }
    }
    return false;
}

}  // namespace rimblade
