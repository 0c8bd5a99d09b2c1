#include "engine/audio/IAudioBackend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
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
    // One read of the whole file: the sounds are read at start, before the first frame.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (size > 0) {
        in.read(reinterpret_cast<char*>(bytes.data()), size);
    }
    if (size < 0 || !in || in.gcount() != size) {
        throw AudioError(path.string() + ": read failed");
    }
    // Checked here first so that a bad file's error names the file, not only the clip.
    WavData::Parse(bytes, path.string());
    return LoadClip(path.stem().string(), bytes);
}

}  // namespace eng
