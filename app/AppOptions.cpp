/*
 * Turns the program's arguments into an AppOptions or one error text. ParseCommandLine steps
 * through them with an ArgReader and hands each to ReadOption, which pulls a value from the reader
 * if the option takes one, checks it and stores it. The first error ends the reading. Rules that
 * join several options are checked after the last argument, so --headless may come at the end.
 * Nothing is printed here: the error and the usage text go back to the caller.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace rimblade {
namespace {

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" is caught by its end pointer, and a value outside T's range, such as 2147483648 for 32
// bits, by its error code.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Works as ParseInteger does, for texts such as "0.25" or "1e3". from_chars also reads "inf" and
// "nan"; they are refused here because a NaN would pass the callers' range checks, where each
// comparison with it is false.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Walks the arguments, splitting "--name=value" and fetching a value from the next argument.
class ArgReader {
public:
    // Keeps a view of the arguments, not a copy, so they must outlive the reader.
    explicit ArgReader(std::span<const std::string> args) : args_(args) {}

    bool Next() {
        if (index_ >= args_.size()) {
            return false;
        }
        const std::string& arg = args_[index_++];
        // The cut is at the first '=', so "--data-dir=a=b" gives the value "a=b". A single-dash
        // argument stays whole: "-h=1" ends as an unknown option.
        const auto equals = arg.find('=');
        if (arg.starts_with("--") && equals != std::string::npos) {
            name_ = arg.substr(0, equals);
            inlineValue_ = arg.substr(equals + 1);
        } else {
            name_ = arg;
            // Without this, Value() would hand the previous option's inline value to this one.
            inlineValue_.reset();
        }
        return true;
    }
    const std::string& name() const { return name_; }
    bool hasInlineValue() const { return inlineValue_.has_value(); }
    const std::optional<std::string>& inlineValue() const { return inlineValue_; }

    // Returns the text after '=' if there was one, even an empty one; otherwise consumes the next
    // argument whatever it looks like, so that "-" and "-5" work as values. Call it at most once
    // per option: without '=', a second call would take a further argument.
    std::optional<std::string> Value() {
        if (inlineValue_) {
            return inlineValue_;
        }
        if (index_ >= args_.size()) {
            return std::nullopt;
        }
        return args_[index_++];
    }

private:
    std::span<const std::string> args_;
    std::size_t index_ = 0;
    std::string name_;
    std::optional<std::string> inlineValue_;
};

std::string NeedsValue(const std::string& name, const char* what) {
    return name + " needs " + what;
}

// Handles one option; returns an error text or an empty string.
std::string ReadOption(ArgReader& reader, AppOptions& options, bool& headlessOnly) {
    // The reference stays good across Value(), since only Next() changes the name.
    const std::string& name = reader.name();
    // A flag can only be switched on, so "--headless=0" is an error and not a way to turn it off.
    auto flag = [&](bool& target) -> std::string {
        if (reader.hasInlineValue()) {
            return name + " takes no value";
        }
        target = true;
        return {};
    };
    if (name == "--help" || name == "-h") {
        return flag(options.help);
    }
    if (name == "--headless") {
        return flag(options.headless);
    }
    if (name == "--no-pause") {
        return flag(options.noPause);
    }
    if (name == "--offline") {
        return flag(options.offline);
    }
    if (name == "--bench-start") {
        return flag(options.benchStart);
    }
    if (name == "--ads") {
        const auto value = reader.Value();
        const auto mode = value ? ParseAdsMode(*value) : std::nullopt;
        if (!mode) {
            return NeedsValue(name, "off, auto or manual");
        }
        if (*mode == AdsMode::Manual) {
            headlessOnly = true;  // only a script can say what the networks do
        }
        options.ads = *mode;
        return {};
    }
    if (name == "--demo") {
        headlessOnly = true;
        return flag(options.demo);
    }
    if (name == "--autoplay") {
        headlessOnly = true;
        options.autoplay = true;
        // The rate is optional, so only the '=' form is read: in "--autoplay 0.1" the 0.1 is left
        // as the next argument and fails as an unknown option.
        if (reader.inlineValue()) {
            const auto rate = ParseNumber(*reader.inlineValue());
            if (!rate || *rate < 0.0 || *rate > 1.0) {
                return "--autoplay=MISS_RATE needs a number from 0 to 1, not '" +
                       *reader.inlineValue() + "'";
            }
            options.missRate = static_cast<float>(*rate);
        }
        return {};
    }
    if (name == "--data-dir") {
        const auto value = reader.Value();
        if (!value || value->empty()) {
            return NeedsValue(name, "a folder");
        }
        options.dataDir = *value;
        return {};
    }
    if (name == "--seed") {
        const auto value = reader.Value();
        const auto seed = value ? ParseInteger<std::int32_t>(*value) : std::nullopt;
        if (!seed) {
            return NeedsValue(name, "a whole number (32-bit)");
        }
        options.seed = *seed;
        return {};
    }
    if (name == "--script") {
        headlessOnly = true;
        const auto value = reader.Value();
        if (!value || value->empty()) {
            return NeedsValue(name, "a file, or - for standard input");
        }
        options.script = *value;
        return {};
    }
    if (name == "--levels") {
        headlessOnly = true;
        const auto value = reader.Value();
        const auto levels = value ? ParseInteger<int>(*value) : std::nullopt;
        if (!levels || *levels < 1) {
            return NeedsValue(name, "a positive whole number");
        }
        options.levels = *levels;
        return {};
    }
    if (name == "--max-seconds") {
        headlessOnly = true;
        const auto value = reader.Value();
        const auto seconds = value ? ParseNumber(*value) : std::nullopt;
        if (!seconds || *seconds <= 0.0) {
            return NeedsValue(name, "a positive number of seconds");
        }
        options.maxSeconds = *seconds;
        return {};
    }
    return "unknown option '" + name + "'";
}

}  // namespace

// After an error the options read before it are still in the result, so test the error first. When
// an option with a value is repeated the last one wins: "--seed 1 --seed 2" gives 2.
ParsedOptions ParseCommandLine(std::span<const std::string> args) {
    ParsedOptions parsed;
    ArgReader reader(args);
    bool headlessOnly = false;
    while (reader.Next()) {
        parsed.error = ReadOption(reader, parsed.options, headlessOnly);
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    // With --help this demand is dropped, so "--demo --help" is accepted without --headless.
    if (headlessOnly && !parsed.options.headless && !parsed.options.help) {
        parsed.error =
            "--script, --autoplay, --levels, --max-seconds, --demo and --ads=manual need "
            "--headless";
    } else if (parsed.options.demo && parsed.options.script) {
        parsed.error = "--demo plays by itself and takes no --script";
    }
    return parsed;
}

// Written by hand and not tied to ReadOption: a new option needs its line here too and, if it sets
// headlessOnly, its name in ParseCommandLine's error.
std::string UsageText() {
    return "usage: rimblade [--data-dir DIR] [--seed N] [--no-pause] [--ads=MODE] [--offline]\n"
           "                [--bench-start]\n"
           "       rimblade --headless [--data-dir DIR] [--seed N] [--script FILE|-]\n"
           "                [--autoplay[=MISS_RATE]] [--levels N] [--max-seconds S] [--demo]\n"
           "                [--ads=MODE] [--offline] [--bench-start]\n"
           "\n"
           "  --data-dir DIR     keep the preferences and the screenshot in DIR\n"
           "  --seed N           start the random generator from N\n"
           "  --no-pause         keep playing while the window is in the background\n"
           "  --headless         run without a window at a fixed 1/60 s step, as fast as possible\n"
           "  --script FILE|-    run the commands of FILE (or standard input), one a line\n"
           "  --autoplay[=RATE]  let the bot play; RATE (0..1) is its share of blind throws\n"
           "  --levels N         stop after N finished levels\n"
           "  --max-seconds S    stop after S seconds of game time\n"
           "  --demo             a few seconds of autoplay; writes demo.png into the data folder\n"
           "  --ads=MODE         the simulated ad networks: off (nothing fills; headless "
           "default),\n"
           "                     auto (fill by assets/config/ads.json; window default) or\n"
           "                     manual (headless: only the script's ad commands)\n"
           "  --offline          the internet counts as unreachable\n"
           "  --bench-start      print when the first frame was out and stop (in the window:\n"
           "                     after five seconds of the bot's play, with the longest frame)\n";
}

// The match is exact, case included: "Off" gives nullopt, which ReadOption reports as an error.
std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "off") {
        return AdsMode::Off;
    }
    if (text == "auto") {
        return AdsMode::Auto;
    }
    if (text == "manual") {
        return AdsMode::Manual;
    }
    return std::nullopt;
}

}  // namespace rimblade
