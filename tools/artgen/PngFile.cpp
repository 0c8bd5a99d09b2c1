/*
 * Saves and loads PNG pictures as packed RGBA bytes, using SDL surfaces as the go-between. Writing
 * wraps the caller's bytes in a surface and encodes it; reading decodes, converts to the same byte
 * layout and copies the pixels out. Both report failure by returning false with the reason in
 * error.
 */
#include "tools/artgen/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/SdlSurface.h"

namespace rimblade::artgen {

bool PngFile::write(const std::filesystem::path& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, std::string& error) {
    // SDL trusts the given size and would read past a short buffer; a 2 by 3 picture needs exactly
    // 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "picture size does not match its pixels";
        return false;
    }
    // SDL only reads from the buffer here; the const_cast is for its C signature.
    const eng::SdlSurface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // The surface borrows the memory of rgba, which must therefore stay unchanged until this
    // returns.
    const int result = IMG_SavePNG(surface.get(), path.string().c_str());
    if (result != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

bool PngFile::read(const std::filesystem::path& path, Image& image, std::string& error) {
    const eng::SdlSurface loaded(IMG_Load(path.string().c_str()));
    if (loaded == nullptr) {
        error = IMG_GetError();
        return false;
    }
    // PNG files may be palettised or lack alpha; this brings them all to R, G, B, A byte order.
    const eng::SdlSurface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba == nullptr) {
        error = SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Surface rows may be padded to pitch bytes, so each row is copied separately into the packed
    // buffer.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    src + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    return true;
}

}  // namespace rimblade::artgen
