#include "engine/audio/IAudioBackend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavData.h"

namespace eng {

float ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

std::shared_ptr<AudioClip> IAudioBackend::LoadClipFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw AudioError(path.string() + ": cannot open (" + std::strerror(errno) + ")");
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw AudioError(path.string() + ": read failed");
    }
    // Checked here first so that a bad file's error names the file, not only the clip.
    WavData::Parse(bytes, path.string());
    return LoadClip(path.stem().string(), bytes);
}

}  // namespace eng
