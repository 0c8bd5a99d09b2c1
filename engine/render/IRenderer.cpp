/*
 * Loads a picture file at once and accepts it only if its size matches the one the caller gave.
 */
#include "engine/render/IRenderer.h"

#include "engine/render/TextureFile.h"

namespace eng {

Texture IRenderer::CreateTextureFromFile(const std::filesystem::path& path, int width, int height,
                                         std::string& error) {
    const Texture texture = LoadTextureFile(*this, path, error);
    if (!texture.Valid()) {
        return texture;
    }
    const std::string mismatch = SizeMismatch(texture.width, texture.height, width, height);
    if (!mismatch.empty()) {
        error = path.string() + ": " + mismatch;
        // The texture already exists here, and the caller gets only an invalid handle, so it must
        // be freed now.
        FreeTexture(texture);
        return Texture{};
    }
    return texture;
}

}  // namespace eng
