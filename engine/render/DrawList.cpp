#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace eng {

void DrawList::Clear() {
    commands_.clear();
    nextSequence_ = 0;
}

void DrawList::Add(DrawCommand command) {
    command.sequence = nextSequence_++;
    commands_.push_back(command);
}

void DrawList::AddSprite(const Sprite& sprite, const SpritePlacement& placement) {
    if (!sprite.Valid()) {
        return;
    }
    const Vec2 size = sprite.WorldSize();
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.layer = placement.layer;
    c.sortOrder = placement.sortOrder;
    c.depth = placement.depth;
    c.texture = sprite.texture;
    c.region = sprite.region;
    c.position = placement.position;
    c.size = Vec2{size.x * placement.scale.x * (placement.flipX ? -1.0f : 1.0f),
                  size.y * placement.scale.y * (placement.flipY ? -1.0f : 1.0f)};
    // Mirroring keeps the pivot on the same spot of the picture.
    c.pivot = sprite.pivot;
    c.rotation = placement.rotation;
    c.tint = placement.tint;
    Add(c);
}

void DrawList::AddRect(DrawLayer layer, Vec2 position, Vec2 size, Color color, int sortOrder,
                       Vec2 pivot, float rotation) {
    DrawCommand c;
    c.kind = DrawKind::Rect;
    c.layer = layer;
    c.sortOrder = sortOrder;
    c.position = position;
    c.size = size;
    c.pivot = pivot;
    c.rotation = rotation;
    c.tint = color;
    Add(c);
}

void DrawList::AddTexture(DrawKind kind, DrawLayer layer, Texture texture, Vec2 position, Vec2 size,
                          Color tint, int sortOrder, Vec2 pivot, float rotation) {
    if (!texture.Valid()) {
        return;
    }
    DrawCommand c;
    c.kind = kind;
    c.layer = layer;
    c.sortOrder = sortOrder;
    c.texture = texture;
    c.position = position;
    c.size = size;
    c.pivot = pivot;
    c.rotation = rotation;
    c.tint = tint;
    Add(c);
}

void DrawList::Sort() {
    // The sequence number makes the key unique, so an unstable sort (which needs no buffer)
    // gives the same order as a stable one.
    std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        return std::tuple(a.layer, a.sortOrder, -a.depth, a.sequence) <
               std::tuple(b.layer, b.sortOrder, -b.depth, b.sequence);
    });
}

}  // namespace eng
