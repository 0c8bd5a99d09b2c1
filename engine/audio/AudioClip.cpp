/*
 * Builds a clip that takes over its name and backend handle, and computes its length: 22050 frames
 * at 44100 Hz last 0.5 seconds.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace eng {

AudioClip::AudioClip(std::string name, const WavFormat& format, std::size_t frameCount,
                     std::unique_ptr<Handle> handle)
    : name_(std::move(name)),
      format_(format),
      frameCount_(frameCount),
      handle_(std::move(handle)) {}

double AudioClip::LengthSeconds() const {
    return static_cast<double>(frameCount_) / static_cast<double>(format_.sampleRate);
}

}  // namespace eng
