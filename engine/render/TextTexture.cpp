/*
 * Holds one rendered label and the renderer, string and style it was made from, which Update
 * compares to decide on a redraw. Everything that replaces the texture goes through Release first.
 */
#include "engine/render/TextTexture.h"

#include <utility>

namespace eng {

// Takes nothing from the other label: this one is emptied and renders again at its next Update.
TextTexture& TextTexture::operator=(const TextTexture& other) {
    if (this != &other) {
        Release();
    }
    return *this;
}

// The source loses its renderer and handle, so its destructor cannot free the texture moved here.
TextTexture::TextTexture(TextTexture&& other) noexcept
    : renderer_(std::exchange(other.renderer_, nullptr)),
      texture_(std::exchange(other.texture_, Texture{})),
      text_(std::move(other.text_)),
      style_(std::move(other.style_)),
      rendered_(std::exchange(other.rendered_, false)) {}

TextTexture& TextTexture::operator=(TextTexture&& other) noexcept {
    if (this != &other) {
        Release();
        renderer_ = std::exchange(other.renderer_, nullptr);
        texture_ = std::exchange(other.texture_, Texture{});
        text_ = std::move(other.text_);
        style_ = std::move(other.style_);
        rendered_ = std::exchange(other.rendered_, false);
    }
    return *this;
}

const Texture& TextTexture::Update(IRenderer& renderer, std::string_view text,
                                   const TextStyle& style) {
    if (rendered_ && renderer_ == &renderer && text_ == text && style_ == style) {
        return texture_;
    }
    // Must come before renderer_ changes: the old texture goes back to the renderer that made it.
    Release();
    renderer_ = &renderer;
    text_.assign(text);
    style_ = style;
    texture_ = renderer.CreateTextTexture(style_, text_);
    // Set even for an invalid texture, so a failed render is not repeated until an input changes.
    rendered_ = true;
    return texture_;
}

void TextTexture::Release() {
    if (renderer_ != nullptr && texture_.Valid()) {
        renderer_->FreeTexture(texture_);
    }
    texture_ = Texture{};
    rendered_ = false;
}

}  // namespace eng
