#include "engine/render/TextureFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    // A folder opens as a stream here and reports a size of nonsense: only a file is read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path.string() + ": not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot open";
        return false;
    }
    // One read of the whole file: the art folder holds over a hundred pictures to load at start.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (size > 0) {
        in.read(reinterpret_cast<char*>(bytes.data()), size);
    }
    if (!in || in.gcount() != size) {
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
