#pragma once

// A picture on the canvas: a sprite stretched over the widget's rectangle (or a solid colour
// without a sprite), tinted by its colour. A filled image shows only part of itself: the fill
// amount (0..1) of a straight fill from an edge, or of a sweep around the centre (the revive
// countdown's indicator empties this way).

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace eng {

enum class ImageType : unsigned char { Simple, Filled };

class Image;
template <>
inline constexpr ComponentKind kKindOf<Image> = ComponentKind::Image;

class Image : public Cloneable<Image, Graphic> {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
    // Only a Filled image uses it; kept in 0..1.
    float fillAmount = 1.0f;
    // Keeps the sprite's proportions inside the rectangle (centred).
    bool preserveAspect = false;

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void Draw(const UiDrawContext& context, Color tint) override;

private:
    std::vector<FillPiece> pieces_;  // reused every frame
};

}  // namespace eng
