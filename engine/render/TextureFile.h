#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/Texture.h"

namespace eng {

// The whole file as bytes; false (with the reason in `error`) when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string& error);

// A texture from an image file (PNG and the other formats the renderer decodes); invalid with
// the reason in `error` when the file is missing or not a picture.
Texture LoadTextureFile(IRenderer& renderer, const std::filesystem::path& path, std::string& error);

}  // namespace eng
