#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/GameStart.h"
#include "app/ScriptRunner.h"
#include "app/StartBench.h"
#include "engine/core/Engine.h"

namespace rimblade {
namespace {

// The bot, when the command line asks for it, hooked in front of every frame.
class BotHook {
public:
    BotHook(const AppOptions& options, GameServices& services, ScriptRunner& runner,
            std::ostream& out) {
        if (!options.autoplay && !options.demo) {
            return;
        }
        AutoplayOptions botOptions;
        botOptions.missRate = options.missRate;
        botOptions.levels = options.levels;
        botOptions.seed = static_cast<std::uint32_t>(options.seed.value_or(1));
        // When ads fill, the bot watches the revive videos and closes every ad screen.
        botOptions.watchVideos = options.adsMode() != AdsMode::Off;
        bot_.emplace(services, out, botOptions);
        runner.SetBeforeFrame([this, &runner] {
            if (bot_->done()) {
                runner.Finish("finished " + std::to_string(bot_->levelsFinished()) + " levels");
                return;
            }
            bot_->BeforeFrame();
        });
    }
    Autoplay* bot() { return bot_ ? &*bot_ : nullptr; }

private:
    std::optional<Autoplay> bot_;
};

ScriptCommand Command(ScriptCommand::Kind kind, std::string text = {}, double number = 0.0) {
    ScriptCommand command;
    command.kind = kind;
    command.text = std::move(text);
    command.number = number;
    return command;
}

// A few seconds of the bot's play, then a picture of the game into the data folder.
void RunDemo(ScriptRunner& runner, Autoplay& bot, GameServices& services, std::ostream& out) {
    runner.Execute(Command(ScriptCommand::Kind::WaitSeconds, {}, kDemoSeconds));
    const std::string picture = (services.dataFolder() / "demo.png").string();
    const int failuresBefore = runner.failures();
    runner.Execute(Command(ScriptCommand::Kind::Screenshot, picture));
    out << "demo: " << bot.throws() << " knives thrown, " << bot.levelsFinished()
        << " levels finished, " << bot.levelsFailed() << " failed\n";
    if (runner.failures() == failuresBefore) {
        out << "demo: picture written to " << picture << '\n';
    }
}

// Runs the script of --script: a file, or standard input for "-".
void RunScriptOption(ScriptRunner& runner, const std::string& script, std::istream& in) {
    if (script == "-") {
        runner.RunScript(in);
        return;
    }
    std::ifstream file(script);
    if (!file) {
        runner.Fail(0, "cannot read the script " + script);
        return;
    }
    runner.RunScript(file);
}

}  // namespace

int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out) {
    const auto folder = GameStart::OpenDataFolder(options, out);
    if (!folder) {
        return kExitFailed;
    }
    GameServices services(AppMode::Headless, *folder);  // a fixed step of 1/60 s
    eng::Engine& engine = services.engine();
    if (options.seed) {
        engine.random().InitState(*options.seed);
    }
    ScriptRunner runner(engine, services, out, &services.prefs(), &services.localClock());
    runner.ForwardLog();
    runner.SetMaxSeconds(options.maxSeconds);
    services.SetAdOptions(options.adsMode(), options.offline,
                          static_cast<std::uint32_t>(options.seed.value_or(1)));
    if (!GameStart::LoadGameplay(services, out)) {
        return kExitInvalid;
    }
    // Nothing of a headless run reads its frames but the screenshots.
    services.KeepEveryFrame(false);
    if (options.benchStart) {
        engine.Frame();
        StartBench(out).FrameDone();
        return kExitOk;
    }

    BotHook hook(options, services, runner, out);
    if (options.demo) {
        RunDemo(runner, *hook.bot(), services, out);
    } else if (options.script) {
        RunScriptOption(runner, *options.script, in);
    } else if (hook.bot() != nullptr) {
        runner.RunToEnd();
        // How much game the run played, for the speed of the run against the wall clock.
        out << "time: " << engine.time().timeAsDouble() << " game seconds\n";
    } else {
        // Neither a script nor the bot: the commands come from standard input.
        runner.RunScript(in);
    }
    out.flush();
    return runner.failures() > 0 ? kExitFailed : kExitOk;
}

}  // namespace rimblade
