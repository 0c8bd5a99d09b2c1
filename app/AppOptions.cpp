#include "app/AppOptions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace rimblade {
namespace {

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
    explicit ArgReader(std::span<const std::string> args) : args_(args) {}

    bool Next() {
        if (index_ >= args_.size()) {
            return false;
        }
        const std::string& arg = args_[index_++];
        const auto equals = arg.find('=');
        if (arg.starts_with("--") && equals != std::string::npos) {
            name_ = arg.substr(0, equals);
            inlineValue_ = arg.substr(equals + 1);
        } else {
            name_ = arg;
            inlineValue_.reset();
        }
        return true;
    }
    const std::string& name() const { return name_; }
    bool hasInlineValue() const { return inlineValue_.has_value(); }
    const std::optional<std::string>& inlineValue() const { return inlineValue_; }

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

// Reads one option's value (if it takes one) into the options; returns an error text or an
// empty string.
using OptionReader = std::string (*)(ArgReader& reader, AppOptions& options);

template <bool AppOptions::*Flag>
std::string ReadFlag(ArgReader& reader, AppOptions& options) {
    if (reader.hasInlineValue()) {
        return reader.name() + " takes no value";
    }
    options.*Flag = true;
    return {};
}

// --autoplay alone, or --autoplay=MISS_RATE: the rate never comes from the next argument.
std::string ReadAutoplay(ArgReader& reader, AppOptions& options) {
    options.autoplay = true;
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

std::string ReadDataDir(ArgReader& reader, AppOptions& options) {
    const auto value = reader.Value();
    if (!value || value->empty()) {
        return NeedsValue(reader.name(), "a folder");
    }
    options.dataDir = *value;
    return {};
}

std::string ReadSeed(ArgReader& reader, AppOptions& options) {
    const auto value = reader.Value();
    const auto seed = value ? ParseInteger<std::int32_t>(*value) : std::nullopt;
    if (!seed) {
        return NeedsValue(reader.name(), "a whole number (32-bit)");
    }
    options.seed = *seed;
    return {};
}

std::string ReadScript(ArgReader& reader, AppOptions& options) {
    const auto value = reader.Value();
    if (!value || value->empty()) {
        return NeedsValue(reader.name(), "a file, or - for standard input");
    }
    options.script = *value;
    return {};
}

std::string ReadLevels(ArgReader& reader, AppOptions& options) {
    const auto value = reader.Value();
    const auto levels = value ? ParseInteger<int>(*value) : std::nullopt;
    if (!levels || *levels < 1) {
        return NeedsValue(reader.name(), "a positive whole number");
    }
    options.levels = *levels;
    return {};
}

std::string ReadMaxSeconds(ArgReader& reader, AppOptions& options) {
    const auto value = reader.Value();
    const auto seconds = value ? ParseNumber(*value) : std::nullopt;
    if (!seconds || *seconds <= 0.0) {
        return NeedsValue(reader.name(), "a positive number of seconds");
    }
    options.maxSeconds = *seconds;
    return {};
}

struct OptionSpec {
    std::string_view name;
    bool headlessOnly;  // an option of the headless runner
    OptionReader read;
};

constexpr std::array kOptions{
    OptionSpec{"--help", false, ReadFlag<&AppOptions::help>},
    OptionSpec{"-h", false, ReadFlag<&AppOptions::help>},
    OptionSpec{"--headless", false, ReadFlag<&AppOptions::headless>},
    OptionSpec{"--no-pause", false, ReadFlag<&AppOptions::noPause>},
    OptionSpec{"--demo", true, ReadFlag<&AppOptions::demo>},
    OptionSpec{"--autoplay", true, ReadAutoplay},
    OptionSpec{"--data-dir", false, ReadDataDir},
    OptionSpec{"--seed", false, ReadSeed},
    OptionSpec{"--script", true, ReadScript},
    OptionSpec{"--levels", true, ReadLevels},
    OptionSpec{"--max-seconds", true, ReadMaxSeconds},
};

// Handles one option; returns an error text or an empty string.
std::string ReadOption(ArgReader& reader, AppOptions& options, bool& headlessOnly) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.name == reader.name()) {
            headlessOnly = headlessOnly || spec.headlessOnly;
            return spec.read(reader, options);
        }
    }
    return "unknown option '" + reader.name() + "'";
}

}  // namespace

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
    if (headlessOnly && !parsed.options.headless && !parsed.options.help) {
        parsed.error = "--script, --autoplay, --levels, --max-seconds and --demo need --headless";
    } else if (parsed.options.demo && parsed.options.script) {
        parsed.error = "--demo plays by itself and takes no --script";
    }
    return parsed;
}

std::string UsageText() {
    return "usage: rimblade [--data-dir DIR] [--seed N] [--no-pause]\n"
           "       rimblade --headless [--data-dir DIR] [--seed N] [--script FILE|-]\n"
           "                [--autoplay[=MISS_RATE]] [--levels N] [--max-seconds S] [--demo]\n"
           "\n"
           "  --data-dir DIR     keep the preferences and the screenshot in DIR\n"
           "  --seed N           start the random generator from N\n"
           "  --no-pause         keep playing while the window is in the background\n"
           "  --headless         run without a window at a fixed 1/60 s step, as fast as possible\n"
           "  --script FILE|-    run the commands of FILE (or standard input), one a line\n"
           "  --autoplay[=RATE]  let the bot play; RATE (0..1) is its share of blind throws\n"
           "  --levels N         stop after N finished levels\n"
           "  --max-seconds S    stop after S seconds of game time\n"
           "  --demo             a few seconds of autoplay; writes demo.png into the data folder\n";
}

}  // namespace rimblade
