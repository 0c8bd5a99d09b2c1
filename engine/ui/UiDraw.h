#pragma once

// How widgets turn into draw commands: the context of one UI draw pass and the mapping from an
// object's local pixels to canvas pixels.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Graphic;
class IRenderer;
class Transform;

struct UiDrawContext {
    DrawList* list = nullptr;
    IRenderer* renderer = nullptr;  // for text textures; none = labels are not drawn
    int sortOrder = 0;              // the canvas's sorting order
    // A pressed button squeezes its subtree: p -> p * squeeze + shift.
    float squeeze = 1.0f;
    Vec2 shift{};
    // The graphic a button tints (pressed or disabled look) and the tint.
    const Graphic* tintTarget = nullptr;
    Color tint = Color::White();

    Vec2 Squeezed(Vec2 p) const { return p * squeeze + shift; }
    // Adds a squeeze of `factor` about `centre` (a canvas point before this context's squeeze).
    void SqueezeAbout(Vec2 centre, float factor);
};

// Where one local pixel of an object lands on the canvas.
struct WidgetFrame {
    Vec2 origin;  // the object's pivot
    Vec2 axisX;   // canvas vector of one local pixel along x
    Vec2 axisY;   // ... and along y

    static WidgetFrame Of(const Transform& transform, const UiDrawContext& context);
    Vec2 ToCanvas(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

// Adds a quad covering the local rectangle `box`: the texture's region when there is a texture,
// a solid rectangle in `tint` otherwise.
void AddWidgetQuad(const UiDrawContext& context, const WidgetFrame& frame, const UiBox& box,
                   Texture texture, TextureRegion region, Color tint,
                   DrawKind kind = DrawKind::Sprite);

inline Color Multiply(Color a, Color b) {
    return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace eng
