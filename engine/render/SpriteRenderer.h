#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace eng {

class RenderSystem;

// Draws a sprite at its object's world pose (position, turn, scale; a half turn about the
// horizontal axis mirrors it) while the component is enabled and its object active in the
// hierarchy. Lower sorting orders are drawn first; among equals, objects farther away (larger
// z) first, then in the order the renderers were created.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    Sprite sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void OnEnable() override;
    void OnDisable() override;

    // Adds this frame's quad for the sprite (nothing without a texture).
    void Draw(DrawList& list) const;
    // The sprite's world size at the object's current scale.
    Vec2 WorldSize() const;

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;  // the system this renderer is listed with while enabled
};

}  // namespace eng
