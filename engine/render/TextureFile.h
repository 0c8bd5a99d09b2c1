#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/Texture.h"

namespace eng {

// The whole file as bytes; false (with the reason in `error`) when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string& error);

// The size in a PNG's header, read without decoding any pixel; false when the bytes do not
// start as a PNG does.
bool PngSize(std::span<const std::uint8_t> bytes, int& width, int& height);
// The same from the head of a file; false with the reason in `error`.
bool ReadPngSize(const std::filesystem::path& path, int& width, int& height, std::string& error);
// "" when a picture of width x height is the size expected, else what differs.
std::string SizeMismatch(int width, int height, int expectedWidth, int expectedHeight);

// A texture from an image file (PNG and the other formats the renderer decodes); invalid with
// the reason in `error` when the file is missing or not a picture.
Texture LoadTextureFile(IRenderer& renderer, const std::filesystem::path& path, std::string& error);

}  // namespace eng
