#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/WavData.h"

namespace eng {

// A loaded sound: its name, its format and length, and whatever the backend that loaded it
// keeps to play it (a mixer chunk on the device, nothing in the recording backend). Clips are
// shared: the sound manager's records, the audio player and a playing channel may all hold one.
class AudioClip {
public:
    // The backend's own data for a clip, freed with the clip.
    class Handle {
    public:
        virtual ~Handle() = default;
    };

    AudioClip(std::string name, const WavFormat& format, std::size_t frameCount,
              std::unique_ptr<Handle> handle = nullptr);

    const std::string& Name() const { return name_; }
    // Length in seconds, as the sound manager waits on it.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const;
    std::size_t FrameCount() const { return frameCount_; }
    const WavFormat& Format() const { return format_; }
    Handle* BackendHandle() const { return handle_.get(); }

private:
    std::string name_;
    WavFormat format_;
    std::size_t frameCount_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace eng
