/*
 * Turns a picture on disk into an array of Rgba values that tests can index and count. Load fills
 * the size and the pixels together, At reads one pixel from that row by row array, and the colour
 * counts pack pixels into single numbers to tell them apart. A failed load gives an empty picture,
 * so callers check the width before they call At.
 */
#pragma once

// Reads a PNG the renderer wrote back into plain RGBA pixels for the tests to look at.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace eng::test {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    // Alpha takes part, so one colour at two opacities counts as two; {1, 2, 3, 4} packs to
    // 0x01020304.
    std::uint32_t Key() const {
        return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
    }
};

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    static PngImage Load(const std::string& path) {
        PngImage image;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) {
            return image;
        }
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which
        // the p[0] to p[3] reads below rely on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        image.width = rgba->w;
        image.height = rgba->h;
        image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const std::uint8_t* p = row + x * 4;
                image.pixels[static_cast<std::size_t>(y) * rgba->w + x] =
                    Rgba{p[0], p[1], p[2], p[3]};
            }
        }
        SDL_FreeSurface(rgba);
        return image;
    }

    // There is no bounds check: x and y must lie inside the picture.
    Rgba At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Distinct colours inside [x0, x1) x [y0, y1), clipped to the picture.
    std::size_t ColoursIn(int x0, int y0, int x1, int y1) const {
        std::set<std::uint32_t> seen;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                seen.insert(At(x, y).Key());
            }
        }
        return seen.size();
    }
    std::size_t Colours() const { return ColoursIn(0, 0, width, height); }
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace eng::test
