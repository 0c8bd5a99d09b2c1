#pragma once

// The background music of a run, on the sound manager: looping while it plays. Nothing
// happens while there is no sound manager or it has no background clip.
class BackgroundMusic {
public:
    static void Play();
    static void Stop();
};
