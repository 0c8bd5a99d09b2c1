// The command line: what each option sets, and the mistakes it refuses.

#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace rimblade {
namespace {

// The list holds the options alone, with no program name in front, so Parse({}) stands for a start
// without options. Taking the vector by value lets each test write its arguments as a braced list.
ParsedOptions Parse(std::vector<std::string> args) {
    return ParseCommandLine(args);
}

TEST(AppOptionsTest, HeadlessOptionsAreRead) {
    // Mixes the two spellings, a value after "=" and a value in the next argument. The lone "-"
    // after --script must be taken as its value although it begins like an option, and "=-7" must
    // keep its sign.
    const ParsedOptions parsed =
        Parse({"--headless", "--data-dir", "/tmp/x", "--seed=-7", "--script", "-",
               "--autoplay=0.25", "--levels", "3", "--max-seconds=90.5"});
    ASSERT_TRUE(parsed) << parsed.error;
    const AppOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.script, "-");
    EXPECT_TRUE(o.autoplay);
    EXPECT_FLOAT_EQ(o.missRate, 0.25f);
    EXPECT_EQ(o.levels, 3);
    // 90.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(o.maxSeconds, 90.5);
    EXPECT_FALSE(o.demo);
}

TEST(AppOptionsTest, WindowDefaultsAndFlags) {
    const ParsedOptions plain = Parse({});
    // An ASSERT, so that the options of a refused command line are never looked at.
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain.options.headless);
    EXPECT_FALSE(plain.options.noPause);
    EXPECT_FALSE(plain.options.seed);
    const ParsedOptions flags = Parse({"--no-pause", "--seed", "12"});
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags.options.noPause);
    EXPECT_EQ(flags.options.seed, 12);
    // --autoplay may stand without a value and then means a bot with a miss rate of 0, while a
    // bare --seed or --data-dir is refused.
    const ParsedOptions bot = Parse({"--headless", "--autoplay"});
    ASSERT_TRUE(bot);
    EXPECT_FLOAT_EQ(bot.options.missRate, 0.0f);
    EXPECT_FALSE(bot.options.benchStart);
    // --bench-start is accepted both in the window and headless, unlike --script and --demo, which
    // are refused without --headless.
    for (const auto& args : {std::vector<std::string>{"--bench-start"},
                             std::vector<std::string>{"--headless", "--bench-start"}}) {
        const ParsedOptions bench = Parse(args);
        ASSERT_TRUE(bench) << bench.error;
        EXPECT_TRUE(bench.options.benchStart);
    }
}

// Ads are off headless unless asked for, so scripts and the bot find no ad in their way; the
// window fills them by the configuration.
TEST(AppOptionsTest, TheAdModeDefaultsByHowTheGameRuns) {
    struct Case {
        std::vector<std::string> args;
        AdsMode mode;
        bool offline;
    };
    const Case cases[] = {
        {{"--headless"}, AdsMode::Off, false},
        {{}, AdsMode::Auto, false},
        {{"--headless", "--ads=auto", "--offline"}, AdsMode::Auto, true},
        {{"--headless", "--ads", "manual"}, AdsMode::Manual, false},
        {{"--ads=off", "--offline"}, AdsMode::Off, true},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        ASSERT_TRUE(parsed) << parsed.error;
        // The mode depends on two options: without --ads, {"--headless"} gives Off and {} gives
        // Auto, while an --ads value wins in either case. The last row shows that --offline is
        // still recorded when ads are off.
        EXPECT_EQ(parsed.options.adsMode(), c.mode) << parsed.error;
        EXPECT_EQ(parsed.options.offline, c.offline);
    }
}

TEST(AppOptionsTest, MistakesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is only a fragment that the error must contain, so the wording around it may
    // change. Among the values, 4294967296 is 2^32, which would wrap to 0 in 32 bits if it were
    // not refused. "12x" starts with a valid number, so the parser has to check that nothing is
    // left over. "inf" is a number to the standard conversions and greater than zero, so a check
    // for positive values alone would let it through.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--headless", "extra"}, "unknown option 'extra'"},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "4294967296"}, "--seed needs"},
        {{"--seed", "12x"}, "--seed needs"},
        {{"--data-dir"}, "--data-dir needs"},
        {{"--data-dir="}, "--data-dir needs"},
        {{"--headless", "--levels", "0"}, "--levels needs"},
        {{"--headless", "--max-seconds", "-3"}, "--max-seconds needs"},
        {{"--headless", "--max-seconds", "inf"}, "--max-seconds needs"},
        {{"--headless", "--autoplay=1.5"}, "MISS_RATE"},
        {{"--headless", "--autoplay=often"}, "MISS_RATE"},
        {{"--headless=yes"}, "takes no value"},
        {{"--script", "run.txt"}, "need --headless"},
        {{"--demo"}, "need --headless"},
        {{"--headless", "--demo", "--script", "-"}, "takes no --script"},
        {{"--headless", "--ads"}, "--ads needs off, auto or manual"},
        {{"--headless", "--ads=sometimes"}, "--ads needs off, auto or manual"},
        {{"--ads=manual"}, "need --headless"},  // only a script says what happens
        {{"--offline=yes"}, "takes no value"},
        {{"--bench-start=5"}, "takes no value"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed) << c.message;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace rimblade
