/*
 * Draws a sprite or plain colour as one quad, or as several when it is partly filled. Draw settles
 * the box first, shrinking it for the aspect ratio if asked, and then has ComputeFillPieces cut
 * the unit square into pieces. Each piece is scaled into the box for its position and mapped by
 * RegionOf to the matching texels, so the picture is uncovered rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"

namespace eng {

namespace {

// Takes the smaller of the two scales so both sides fit: a 200x100 sprite in a 100x100 box gets
// min(0.5, 1) = 0.5 and becomes 100x50, centred. An empty sprite or box returns the box unchanged
// and avoids dividing by zero.
UiBox FitAspect(const UiBox& box, const Sprite& sprite) {
    const Vec2 size = box.Size();
    const float w = static_cast<float>(sprite.PixelWidth());
    const float h = static_cast<float>(sprite.PixelHeight());
    if (w <= 0.0f || h <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return box;
    }
    const float scale = std::min(size.x / w, size.y / h);
    const Vec2 half = Vec2{w * scale, h * scale} * 0.5f;
    const Vec2 centre = box.Center();
    return UiBox{centre - half, centre + half};
}

// The texels of the sprite's region under a piece of the unit square (y up; texels run down).
TextureRegion RegionOf(const Sprite& sprite, const FillPiece& piece) {
    const int w = sprite.PixelWidth();
    const int h = sprite.PixelHeight();
    const int x0 = sprite.region.Empty() ? 0 : sprite.region.x;
    const int y0 = sprite.region.Empty() ? 0 : sprite.region.y;
    const auto texel = [](float unit, int count) {
        return static_cast<int>(std::lround(unit * static_cast<float>(count)));
    };
    TextureRegion r;
    r.x = x0 + texel(piece.min.x, w);
    // Flips y: a piece whose top is at 0.75 of a 100-texel sprite starts 25 texels down.
    r.y = y0 + texel(1.0f - piece.max.y, h);
    // Subtracting rounded edges, not rounding the width, makes neighbouring pieces meet without a
    // gap or overlap.
    r.w = texel(piece.max.x, w) - texel(piece.min.x, w);
    r.h = texel(piece.max.y, h) - texel(piece.min.y, h);
    return r;
}

}  // namespace

void Image::Draw(const UiDrawContext& context, Color tint) {
    const UiRect* rect = Rect();
    const Color finalColor = Multiply(color, tint);
    if (rect == nullptr || finalColor.a <= 0.0f) {
        return;
    }
    const WidgetFrame frame = WidgetFrame::Of(transform(), context);
    UiBox box = rect->LocalBox();
    if (preserveAspect && sprite.Valid()) {
        box = FitAspect(box, sprite);
    }
    const bool whole = type == ImageType::Simple || fillAmount >= 1.0f;
    if (whole) {
        AddWidgetQuad(context, frame, box, sprite.texture, sprite.region, finalColor);
        return;
    }
    FillSpec spec;
    spec.method = fillMethod;
    spec.origin = fillOrigin;
    spec.clockwise = fillClockwise;
    spec.amount = fillAmount;
    if (sprite.Valid()) {
        spec.texelsX = sprite.PixelWidth();
        spec.texelsY = sprite.PixelHeight();
    }
    // ComputeFillPieces appends, so the last draw's pieces must go first; with a fill of 0 it adds
    // none and nothing is drawn.
    pieces_.clear();
    ComputeFillPieces(spec, pieces_);
    const Vec2 size = box.Size();
    for (const FillPiece& piece : pieces_) {
        const UiBox part{box.min + Vec2{piece.min.x * size.x, piece.min.y * size.y},
                         box.min + Vec2{piece.max.x * size.x, piece.max.y * size.y}};
        const TextureRegion region = sprite.Valid() ? RegionOf(sprite, piece) : TextureRegion{};
        AddWidgetQuad(context, frame, part, sprite.texture, region, finalColor);
    }
}

}  // namespace eng
