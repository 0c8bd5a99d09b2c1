#pragma once

// The sound and picture libraries of the game's own binary, opened on their first call (see
// LateLibrary.h).

namespace rimblade {

// Opens the picture library now, so that the window, which decodes pictures for its first
// frame, can have it opened on a thread of its own while SDL starts the display. (The sound
// library opens on the thread that opens the sound device, beside the renderer's start.)
void OpenLatePictureLibrary();

}  // namespace rimblade
