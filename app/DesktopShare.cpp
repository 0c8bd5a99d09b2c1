/*
 * Copies the share text with SDL, then opens the picture's folder; a failed copy is logged and
 * does not stop the second step.
 */
#include "app/DesktopShare.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace rimblade {

void DesktopShare::Open(const eng::RecordedShare& share) {
    if (SDL_SetClipboardText(share.text.c_str()) != 0) {
        log_.Log(std::string("The share text could not be copied: ") + SDL_GetError());
    }
    if (share.streamFile.empty()) {
        return;  // the text alone
    }
    const std::filesystem::path folder = std::filesystem::path(share.streamFile).parent_path();
    if (SDL_OpenURL(("file://" + folder.string()).c_str()) != 0) {
        log_.Log(std::string("The picture's folder could not be opened: ") + SDL_GetError());
    }
}

}  // namespace rimblade
