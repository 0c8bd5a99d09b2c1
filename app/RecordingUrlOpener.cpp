/*
 * Appends each address in call order, then logs it.
 */
#include "app/RecordingUrlOpener.h"

namespace rimblade {

void RecordingUrlOpener::OpenURL(std::string_view url) {
    opened_.emplace_back(url);
    log_.Log("open url: " + std::string(url));
}

}  // namespace rimblade
