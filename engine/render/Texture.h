#pragma once

#include <cstdint>

namespace eng {

// A renderer-owned picture. The handle is a slot number plus the slot's generation, so a handle
// kept after FreeTexture reads as gone (draws with it are skipped) even once the slot is reused.
struct Texture {
    std::uint32_t id = 0;  // 0 = no texture
    std::uint32_t generation = 0;
    int width = 0;
    int height = 0;

    bool Valid() const { return id != 0; }
    friend bool operator==(const Texture&, const Texture&) = default;
};

// A region of a texture in its pixels, origin top-left. An empty region means the whole texture.
struct TextureRegion {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const TextureRegion&, const TextureRegion&) = default;
};

}  // namespace eng
