#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rimblade::artgen {

// PNG encoding and decoding of straight-alpha RGBA pictures (SDL_image underneath).
class PngFile {
public:
    static bool write(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error);

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    // Loads any PNG as RGBA bytes; false with a reason when it cannot be read.
    static bool read(const std::filesystem::path& path, Image& image, std::string& error);
};

}  // namespace rimblade::artgen
