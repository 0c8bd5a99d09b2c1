#include "engine/render/TextureFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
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

namespace {

// The signature, then the IHDR chunk's length and name, then its width and height.
constexpr std::array<std::uint8_t, 16> kPngHead{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
constexpr std::size_t kPngHeadSize = kPngHead.size() + 8;

int BigEndian(std::span<const std::uint8_t> four) {
    const std::uint32_t value = (std::uint32_t{four[0]} << 24) | (std::uint32_t{four[1]} << 16) |
                                (std::uint32_t{four[2]} << 8) | std::uint32_t{four[3]};
    return value > 0x7fffffffu ? -1 : static_cast<int>(value);
}

}  // namespace

bool PngSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    if (bytes.size() < kPngHeadSize ||
        !std::equal(kPngHead.begin(), kPngHead.end(), bytes.begin())) {
        return false;
    }
    const int w = BigEndian(bytes.subspan(16, 4));
    const int h = BigEndian(bytes.subspan(20, 4));
    if (w <= 0 || h <= 0) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool ReadPngSize(const std::filesystem::path& path, int& width, int& height, std::string& error) {
    // Unbuffered: the head is all that is read, of each of the hundred and more pictures.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
    if (!in || std::setvbuf(in.get(), nullptr, _IONBF, 0) != 0) {
        error = path.string() + ": cannot open";
        return false;
    }
    std::array<std::uint8_t, kPngHeadSize> head{};
    const std::size_t got = std::fread(head.data(), 1, head.size(), in.get());
    if (got != head.size() || !PngSize(head, width, height)) {
        error = path.string() + ": not a PNG picture";
        return false;
    }
    return true;
}

std::string SizeMismatch(int width, int height, int expectedWidth, int expectedHeight) {
    if (width == expectedWidth && height == expectedHeight) {
        return "";
    }
    return "picture is " + std::to_string(width) + " x " + std::to_string(height) + ", expected " +
           std::to_string(expectedWidth) + " x " + std::to_string(expectedHeight);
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
