// rimblade in the browser: the window game on the page's canvas, each frame from the browser's
// frame callback. The page's address may ask for a replay like the headless runner's:
//   ?seed=N         the fixed step of 1/60 s per frame and the seed N (ads off unless asked)
//   &autoplay[=R]   the bot plays, throwing the share R of its knives without looking
//   &levels=N       the bot stops after N finished levels
//   &ads=MODE       off, auto or manual, as on the command line; &offline: no internet
// The preference files live in the page's local storage (WebStorage).

#include <emscripten.h>

#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/GameServices.h"
#include "app/GameStart.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Preferences.h"
#include "platform/web/PageProbe.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"

namespace {

// The one frame function the page runs; it owns the game.
std::function<bool()>& PageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void RunPageFrame() {
    bool goOn = false;
    try {
        goOn = PageFrame()();
    } catch (const std::exception& error) {
        rimblade::GameStart::PrintError(std::cout, error.what());
    }
    std::cout.flush();
    if (!goOn) {
        rimblade::PageProbe::Watch(nullptr);
        emscripten_cancel_main_loop();
        MAIN_THREAD_EM_ASM({
            if (Module.onGameEnded) {
                Module.onGameEnded();
            }
        });
    }
}

rimblade::AppOptions OptionsOf(const eng::WebPage& page) {
    rimblade::AppOptions options;
    if (const auto seed = page.Integer("seed")) {
        options.seed = static_cast<std::int32_t>(*seed);
        options.ads = rimblade::AdsMode::Off;  // as the headless runner has it
    }
    if (page.Has("autoplay")) {
        options.autoplay = true;
        options.missRate = static_cast<float>(page.Number("autoplay").value_or(0.0));
    }
    if (const auto levels = page.Integer("levels"); levels && *levels > 0) {
        options.levels = static_cast<int>(*levels);
    }
    if (const auto ads = page.Value("ads")) {
        if (const auto mode = rimblade::ParseAdsMode(*ads)) {
            options.ads = *mode;
        }
    }
    options.offline = page.Has("offline");
    return options;
}

}  // namespace

int main() {
    const eng::WebPage page;
    static rimblade::AppOptions options = OptionsOf(page);
    const auto folder = eng::DataFolder::Open(std::nullopt);
    if (!folder) {
        rimblade::GameStart::PrintError(std::cout, folder.error);
        return rimblade::kExitFailed;
    }
    options.dataDir = folder.path;
    static eng::WebStorage storage(folder.path);
    for (const std::string& problem : storage.Restore()) {
        std::cout << "log: " << problem << '\n';
    }

    rimblade::WindowDriver driver;
    driver.fixedStep = options.seed.has_value();
    driver.prepare = [](rimblade::GameServices& services) {
        storage.Attach(services.prefs());
        rimblade::PageProbe::Watch(&services);
    };
    driver.loop = [](std::function<bool()> frame) {
        PageFrame() = std::move(frame);
        // The browser's frame rate; the call returns at once and main ends, the game going on.
        emscripten_set_main_loop(RunPageFrame, 0, false);
    };
    return rimblade::RunWindow(options, std::cout, driver);
}
