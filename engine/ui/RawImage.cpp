/*
 * Shows one texture and tracks through owner_ whether to free it. Both setters go through
 * ReleaseOwned when the texture changes, as does the destructor, so a renderer passed to
 * SetOwnedTexture must outlive the ownership.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/GameObject.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"

namespace eng {

// owner_ stays null in the copy, since two owners would free the same texture twice.
RawImage::RawImage(const RawImage& other)
    : Cloneable<RawImage, Graphic>(other), texture_(other.texture_) {}

RawImage::~RawImage() {
    ReleaseOwned();
}

void RawImage::SetTexture(Texture texture) {
    // The texture already shown is kept and only its ownership is dropped.
    if (texture == texture_) {
        owner_ = nullptr;
        return;
    }
    ReleaseOwned();
    texture_ = texture;
}

void RawImage::SetOwnedTexture(Texture texture, IRenderer& renderer) {
    // Releasing an equal texture would free the very one about to be shown.
    if (texture != texture_) {
        ReleaseOwned();
    }
    texture_ = texture;
    owner_ = &renderer;
}

void RawImage::ReleaseOwned() {
    if (owner_ != nullptr && texture_.Valid()) {
        owner_->FreeTexture(texture_);
    }
    owner_ = nullptr;
    texture_ = Texture{};
}

void RawImage::Draw(const UiDrawContext& context, Color tint) {
    const UiRect* rect = Rect();
    const Color finalColor = Multiply(color, tint);
    if (rect == nullptr || !texture_.Valid() || finalColor.a <= 0.0f) {
        return;
    }
    AddWidgetQuad(context, WidgetFrame::Of(transform(), context), rect->LocalBox(), texture_,
                  TextureRegion{}, finalColor);
}

}  // namespace eng
