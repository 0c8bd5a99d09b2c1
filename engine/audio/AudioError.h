#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// Thrown when a sound cannot be loaded or the audio device cannot be opened. The message names
// the file or device and says what is wrong, ready for the log.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace eng
