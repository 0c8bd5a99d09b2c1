// The game in a window: real time capped per frame, paced to the game's frame rate, paused while
// the window is out of sight (unless --no-pause), the pointer and the keys fed to the input.

#include <SDL.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/GameStart.h"
#include "app/StartBench.h"
#include "app/WindowInput.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/sdl/SdlWindow.h"
#include "src/ads/FacebookAds.h"

namespace rimblade {
namespace {

// Longest frame the game is told about: a stall does not fling the knives.
constexpr double kMaxFrameSeconds = 0.1;
// While paused the loop only waits for the window to come back.
constexpr Uint32 kPausedWaitMs = 50;

class WindowLoop {
public:
    WindowLoop(GameServices& services, bool pauseWhenHidden)
        : services_(services), window_(*services.window()), pauseWhenHidden_(pauseWhenHidden) {}

    // Called before every frame (the bot); returns false to end the run.
    void SetBeforeFrame(std::function<bool()> beforeFrame) {
        beforeFrame_ = std::move(beforeFrame);
    }
    // Called after every frame (the start's measure); returns false to end the run.
    void SetAfterFrame(std::function<bool()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    void Run() {
        while (ReadEvents()) {
            if (paused_) {
                SDL_Delay(kPausedWaitMs);
            }
            if (!RunFrame()) {
                break;
            }
        }
    }

    // One frame as the browser's frame callback runs it; false once the run should end.
    bool Step() { return ReadEvents() && RunFrame(); }

private:
    // False once the window or the game asked to end.
    bool ReadEvents() {
        if (window_.quitRequested() || services_.engine().quitRequested()) {
            return false;
        }
        for (const eng::WindowEvent& event : window_.Poll()) {
            Handle(event);
        }
        return !window_.quitRequested();
    }

    bool RunFrame() {
        if (beforeFrame_ && !beforeFrame_()) {
            return false;
        }
        services_.engine().Frame();
        return !afterFrame_ || afterFrame_();
    }

    void Handle(const eng::WindowEvent& event) {
        if (event.type == eng::WindowEventType::PauseChanged) {
            SetPaused(event.on && pauseWhenHidden_);
            return;
        }
        if (event.type == eng::WindowEventType::Resized ||
            event.type == eng::WindowEventType::FullscreenChanged) {
            // The layout changed its size: the first network's banner follows a new orientation.
            if (FacebookAds* facebook = FacebookAds::Instance()) {
                facebook->OnLayoutSizeChanged();
            }
        }
        FeedInput(event, services_);
    }

    void SetPaused(bool paused) {
        if (paused == paused_) {
            return;
        }
        paused_ = paused;
        services_.engine().SetPaused(paused);
        if (paused) {
            services_.audio().PauseAll();
            services_.input().Reset();  // a finger held while the window went away is gone
        } else {
            services_.audio().ResumeAll();
        }
    }

    GameServices& services_;
    eng::SdlWindow& window_;
    bool pauseWhenHidden_;
    bool paused_ = false;
    std::function<bool()> beforeFrame_;
    std::function<bool()> afterFrame_;
};

// What a window run holds, kept together on the heap: the browser's frame callback owns it and
// runs its frames after RunWindow has returned.
struct WindowSession {
    std::unique_ptr<GameServices> services;
    std::optional<WindowLoop> loop;
    std::optional<Autoplay> bot;
    std::optional<StartBench> startBench;
};

// The bot at the window's frames, when asked: the same player the headless runner has.
std::function<bool()> BotBeforeFrame(const AppOptions& options, GameServices& services,
                                     std::ostream& out, std::optional<Autoplay>& bot) {
    if (!options.autoplay) {
        return {};
    }
    AutoplayOptions botOptions;
    botOptions.missRate = options.missRate;
    botOptions.levels = options.levels;
    botOptions.seed = static_cast<std::uint32_t>(options.seed.value_or(1));
    botOptions.watchVideos = options.adsMode() != AdsMode::Off;
    bot.emplace(services, out, botOptions);
    return [&bot, &out] {
        if (bot->done()) {
            out << "finished " << bot->levelsFinished() << " levels" << std::endl;
            return false;
        }
        bot->BeforeFrame();
        return true;
    };
}

std::int32_t TimeSeed() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

int RunWindow(const AppOptions& options, std::ostream& out, const WindowDriver& driver) {
    const auto folder = GameStart::OpenDataFolder(options, out);
    if (!folder) {
        return kExitFailed;
    }
    try {
        std::unique_ptr<eng::IClock> clock;  // null: the fixed step
        if (!driver.fixedStep) {
            clock = std::make_unique<eng::RealClock>(kMaxFrameSeconds);
        }
        auto session = std::make_shared<WindowSession>();
        session->services =
            std::make_unique<GameServices>(AppMode::Window, *folder, std::move(clock));
        GameServices& services = *session->services;
        eng::Engine& engine = services.engine();
        engine.random().InitState(options.seed.value_or(TimeSeed()));
        engine.log().SetSink([&out](const std::string& line) { out << "log: " << line << '\n'; });
        services.SetAdOptions(options.adsMode(), options.offline,
                              static_cast<std::uint32_t>(options.seed.value_or(TimeSeed())));
        if (driver.prepare) {
            driver.prepare(services);
        }
        if (!GameStart::LoadGameplay(services, out)) {
            return kExitInvalid;
        }
        // With --bench-start the bot plays the first five seconds, unpaused, and the start is
        // measured.
        AppOptions runOptions = options;
        runOptions.autoplay = options.autoplay || options.benchStart;
        session->loop.emplace(services, !options.noPause && !options.benchStart);
        session->loop->SetBeforeFrame(BotBeforeFrame(runOptions, services, out, session->bot));
        if (options.benchStart) {
            StartBench& bench = session->startBench.emplace(out);
            session->loop->SetAfterFrame([&bench] { return bench.FrameDone(); });
        }
        if (driver.loop) {
            driver.loop([session] { return session->loop->Step(); });
            return kExitOk;
        }
        session->loop->Run();
        engine.log().SetSink({});
    } catch (const std::exception& error) {
        GameStart::PrintError(out, error.what());
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace rimblade
