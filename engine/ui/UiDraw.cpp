#include "engine/ui/UiDraw.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

void UiDrawContext::SqueezeAbout(Vec2 centre, float factor) {
    // q = c' + (p' - c') * f with p' = p * s + t and c' the centre as already squeezed.
    const Vec2 c = Squeezed(centre);
    squeeze *= factor;
    shift = shift * factor + c * (1.0f - factor);
}

WidgetFrame WidgetFrame::Of(const Transform& transform, const UiDrawContext& context) {
    WidgetFrame frame;
    frame.origin = context.Squeezed(transform.position().xy());
    const Mat3 linear = transform.localToWorldLinear();
    frame.axisX = (linear * Vec3{1.0f, 0.0f, 0.0f}).xy() * context.squeeze;
    frame.axisY = (linear * Vec3{0.0f, 1.0f, 0.0f}).xy() * context.squeeze;
    return frame;
}

void AddWidgetQuad(const UiDrawContext& context, const WidgetFrame& frame, const UiBox& box,
                   Texture texture, TextureRegion region, Color tint, DrawKind kind) {
    const Vec2 size = box.Size();
    const float lengthX = frame.axisX.Length();
    const float lengthY = frame.axisY.Length();
    if (lengthX <= 0.0f || lengthY <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // A frame whose y axis lies clockwise from its x axis is mirrored.
    const float cross = frame.axisX.x * frame.axisY.y - frame.axisX.y * frame.axisY.x;
    DrawCommand c;
    c.kind = texture.Valid() ? kind : DrawKind::Rect;
    c.layer = DrawLayer::UI;
    c.sortOrder = context.sortOrder;
    c.texture = texture;
    c.region = region;
    c.position = frame.ToCanvas(box.Center());
    c.size = Vec2{size.x * lengthX, size.y * lengthY * (cross < 0.0f ? -1.0f : 1.0f)};
    c.pivot = Vec2{0.5f, 0.5f};
    c.rotation = QuadTurn(frame.axisX);
    c.tint = tint;
    context.list->Add(c);
}

}  // namespace eng
