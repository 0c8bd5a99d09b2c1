/*
 * Hands the address to an SdlBrowser made for this one call and logs its error on failure.
 */
#include "app/BrowserUrlOpener.h"

#include <string>

#include "platform/sdl/SdlBrowser.h"

namespace rimblade {

void BrowserUrlOpener::OpenURL(std::string_view url) {
    eng::SdlBrowser browser;
    std::string error;
    if (!browser.Open(url, error)) {
        log_.Log("The link could not be opened: " + error);
    }
}

}  // namespace rimblade
