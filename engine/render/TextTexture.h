#pragma once

#include <string>
#include <string_view>

#include "engine/render/IRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace eng {

// The texture of one text label. It is drawn again only when the string or the style changes,
// and the texture it replaces is freed at once, so memory stays flat however often a label is set.
// A copy starts empty (a copied label renders its own texture).
class TextTexture {
public:
    TextTexture() = default;
    ~TextTexture() { Release(); }
    TextTexture(const TextTexture&) {}
    TextTexture& operator=(const TextTexture& other);
    TextTexture(TextTexture&& other) noexcept;
    TextTexture& operator=(TextTexture&& other) noexcept;

    // Returns the texture for `text` in `style`, rendering it if it is not the current one.
    const Texture& Update(IRenderer& renderer, std::string_view text, const TextStyle& style);
    const Texture& Get() const { return texture_; }
    const std::string& Text() const { return text_; }
    void Release();

private:
    IRenderer* renderer_ = nullptr;
    Texture texture_;
    std::string text_;
    TextStyle style_;
    bool rendered_ = false;
};

}  // namespace eng
