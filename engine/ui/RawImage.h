#pragma once

// A whole texture on the canvas (the game-over screen's screenshot), tinted by its colour.
// A texture handed over with SetOwnedTexture belongs to the widget: it is freed when replaced
// or when the widget goes, so showing a new screenshot each game over keeps memory flat.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

class IRenderer;

class RawImage;
template <>
inline constexpr ComponentKind kKindOf<RawImage> = ComponentKind::RawImage;

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    RawImage() = default;
    // A copy shows the same texture but never owns it.
    RawImage(const RawImage& other);
    ~RawImage() override;

    const Texture& texture() const { return texture_; }
    bool ownsTexture() const { return owner_ != nullptr; }
    // Shows a texture someone else keeps (frees an owned one shown before).
    void SetTexture(Texture texture);
    // Shows a texture this widget frees when it is replaced or destroyed.
    void SetOwnedTexture(Texture texture, IRenderer& renderer);

    void Draw(const UiDrawContext& context, Color tint) override;

private:
    void ReleaseOwned();

    Texture texture_;
    IRenderer* owner_ = nullptr;  // set while the texture is ours to free
};

}  // namespace eng
