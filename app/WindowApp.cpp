// The game in a window: real time capped per frame, paced to the game's frame rate, paused while
// the window is out of sight (unless --no-pause), the pointer and the keys fed to the input.

#include <SDL.h>

#include <chrono>
#include <exception>
#include <ostream>
#include <string>

#include "app/App.h"
#include "app/GameServices.h"
#include "app/GameStart.h"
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

    void Run() {
        eng::Engine& engine = services_.engine();
        while (!window_.quitRequested() && !engine.quitRequested()) {
            for (const eng::WindowEvent& event : window_.Poll()) {
                Handle(event);
            }
            if (window_.quitRequested()) {
                break;
            }
            if (paused_) {
                SDL_Delay(kPausedWaitMs);
            }
            engine.Frame();
        }
    }

private:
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
};

std::int32_t TimeSeed() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

int RunWindow(const AppOptions& options, std::ostream& out) {
    const auto folder = GameStart::OpenDataFolder(options, out);
    if (!folder) {
        return kExitFailed;
    }
    try {
        GameServices services(AppMode::Window, *folder,
                              std::make_unique<eng::RealClock>(kMaxFrameSeconds));
        eng::Engine& engine = services.engine();
        engine.random().InitState(options.seed.value_or(TimeSeed()));
        engine.log().SetSink([&out](const std::string& line) { out << "log: " << line << '\n'; });
        services.SetAdOptions(options.adsMode(), options.offline,
                              static_cast<std::uint32_t>(options.seed.value_or(TimeSeed())));
        if (!GameStart::LoadGameplay(services, out)) {
            return kExitInvalid;
        }
        WindowLoop(services, !options.noPause).Run();
        engine.log().SetSink({});
    } catch (const std::exception& error) {
        GameStart::PrintError(out, error.what());
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace rimblade
