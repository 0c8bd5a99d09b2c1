#include "engine/audio/IAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavData.h"

namespace eng {

float ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

std::shared_ptr<AudioClip> IAudioBackend::LoadClipFile(const std::filesystem::path& path) {
    // One read of the whole file: the sounds are read at start, before the first frame.
    const std::vector<std::uint8_t> bytes = WavData::ReadFile(path);
    // Checked here first so that a bad file's error names the file, not only the clip.
    WavData::Parse(bytes, path.string());
    return LoadClip(path.stem().string(), bytes);
}

}  // namespace eng
