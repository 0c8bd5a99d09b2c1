#pragma once

// The command line of the rimblade executable:
//   rimblade [--data-dir DIR] [--seed N] [--no-pause] [--ads=MODE] [--offline] [--bench-start]
//   rimblade --headless [--data-dir DIR] [--seed N] [--script FILE|-] [--autoplay[=MISS_RATE]]
//            [--levels N] [--max-seconds S] [--demo] [--ads=MODE] [--offline] [--bench-start]

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rimblade {

// How the simulated ad networks behave:
//   Off     nothing ever fills (the headless default, so scripts and the bot play on as always)
//   Auto    they fill by assets/config/ads.json (the window's default)
//   Manual  they do only what the script's `ad` commands say
enum class AdsMode { Off, Auto, Manual };

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool noPause = false;  // the window keeps running when it loses focus
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::int32_t> seed;
    std::optional<std::string> script;  // a file, or "-" for standard input
    bool autoplay = false;
    float missRate = 0.0f;  // the share of throws the bot makes without looking
    std::optional<int> levels;
    std::optional<double> maxSeconds;
    bool demo = false;
    std::optional<AdsMode> ads;  // unset: Off headless, Auto in the window
    bool offline = false;        // the internet counts as unreachable
    // Prints how long the start took and stops: headless after the first frame, in the window
    // after five seconds of the bot's play, with the longest frame among them.
    bool benchStart = false;

    AdsMode adsMode() const { return ads.value_or(headless ? AdsMode::Off : AdsMode::Auto); }
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was understood
    explicit operator bool() const { return error.empty(); }
};

// Reads the arguments after the program name. Options that take a value accept it as the next
// argument or after '='; the options of the headless runner need --headless.
ParsedOptions ParseCommandLine(std::span<const std::string> args);

// The text printed for --help and after a command-line error.
std::string UsageText();

// "off", "auto", "manual"; nullopt for any other text.
std::optional<AdsMode> ParseAdsMode(std::string_view text);

}  // namespace rimblade
