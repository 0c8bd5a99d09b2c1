#pragma once

#include "engine/core/DebugLog.h"
#include "platform/android/RecordingAndroidBridge.h"

namespace rimblade {

// The window build's share sheet: the text with the store page goes to the clipboard, and the
// folder holding the picture opens in the file manager, for the player to paste and attach it
// wherever they share. What cannot be done is only logged.
class DesktopShare {
public:
    explicit DesktopShare(eng::DebugLog& log) : log_(log) {}
    void Open(const eng::RecordedShare& share);

private:
    eng::DebugLog& log_;
};

}  // namespace rimblade
