/*
 * Renders the string to a texture through the texture cache, then draws that texture unscaled
 * inside the widget's rectangle. Style supplies what the texture depends on, while Draw adds the
 * tint and alpha to the quad.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"

namespace eng {

namespace {

// Uses the same horizontal factor that places the texture in Draw, so lines lean the way the whole
// block does.
TextAlign LineAlign(Alignment alignment) {
    const float column = AlignmentFactors(alignment).x;
    if (column < 0.25f) {
        return TextAlign::Left;
    }
    return column > 0.75f ? TextAlign::Right : TextAlign::Center;
}

}  // namespace

TextStyle Text::Style() const {
    TextStyle style;
    style.font = font;
    style.size = fontSize;
    style.color = Color{color.r, color.g, color.b, 1.0f};
    style.outline = outline;
    style.outlineColor = outlineColor;
    style.align = LineAlign(alignment);
    const UiRect* rect = Rect();
    // The cast drops the fraction, so a width of 199.9 wraps at 199.
    style.wrapWidth = wrap && rect != nullptr ? static_cast<int>(rect->size.x) : 0;
    return style;
}

void Text::Draw(const UiDrawContext& context, Color tint) {
    const UiRect* rect = Rect();
    const float alpha = color.a * tint.a;
    if (rect == nullptr || context.renderer == nullptr || text.empty() || alpha <= 0.0f) {
        return;
    }
    const Texture& tex = texture_.Update(*context.renderer, text, Style());
    if (!tex.Valid()) {
        return;
    }
    // The texture keeps its pixel size and sits in the rectangle as aligned.
    const UiBox box = rect->LocalBox();
    const Vec2 room = box.Size();
    const Vec2 size{static_cast<float>(tex.width), static_cast<float>(tex.height)};
    const Vec2 f = AlignmentFactors(alignment);
    // Oversized text spills out by its alignment: 300 pixels centred in 200 start 50 left of the
    // box.
    const Vec2 min{box.min.x + f.x * (room.x - size.x), box.min.y + f.y * (room.y - size.y)};
    // The label's own red, green and blue are already in the texture; multiplying them in here
    // would apply them twice.
    const Color look{tint.r, tint.g, tint.b, alpha};
    AddWidgetQuad(context, WidgetFrame::Of(transform(), context), UiBox{min, min + size}, tex,
                  TextureRegion{}, look, DrawKind::Text);
}

}  // namespace eng
