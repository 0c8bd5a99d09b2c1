#include "engine/render/TextureFile.h"

#include <fstream>
#include <iterator>

namespace eng {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot open";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path.string() + ": read failed";
        return false;
    }
    return true;
}

Texture LoadTextureFile(IRenderer& renderer, const std::filesystem::path& path,
                        std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error)) {
        return Texture{};
    }
    const Texture texture = renderer.CreateTextureFromImage(bytes);
    if (!texture.Valid()) {
        error = path.string() + ": " + renderer.LastError();
    }
    return texture;
}

}  // namespace eng
