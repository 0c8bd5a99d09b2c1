// rimblade: the game in a window, or headless for scripts, bots and tests (see --help).

#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#if defined(RIMBLADE_LATE_LIBRARIES)
#include "app/LateSdlImports.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const rimblade::ParsedOptions parsed = rimblade::ParseCommandLine(args);
    if (!parsed) {
        std::cerr << "rimblade: " << parsed.error << "\n\n" << rimblade::UsageText();
        return rimblade::kExitInvalid;
    }
    if (parsed.options.help) {
        std::cout << rimblade::UsageText();
        return rimblade::kExitOk;
    }
    if (parsed.options.headless) {
        return rimblade::RunHeadless(parsed.options, std::cin, std::cout);
    }
#if defined(RIMBLADE_LATE_LIBRARIES)
    // The window's first frame wants its pictures decoded: their library opens beside SDL's
    // start of the display.
    const std::jthread openAhead(rimblade::OpenLatePictureLibrary);
#endif
    return rimblade::RunWindow(parsed.options, std::cerr);
}
