#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

namespace eng {

void DrawList::Clear() {
    commands_.clear();
    nextSequence_ = 0;
}

void DrawList::Add(const DrawCommand& command) {
    commands_.push_back(command);
    commands_.back().sequence = nextSequence_++;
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

namespace {

// Unsigned numbers that order like the signed sort order.
std::uint64_t OrderBits(int sortOrder) {
    return static_cast<std::uint32_t>(sortOrder) ^ 0x80000000u;
}

// Unsigned numbers that order like -depth: a larger depth (farther) comes first. Both zeros
// are the same distance, so they get the same number.
std::uint64_t FarFirstBits(float depth) {
    const float nearness = depth == 0.0f ? 0.0f : -depth;
    const auto bits = std::bit_cast<std::uint32_t>(nearness);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

}  // namespace

DrawList::SortKey DrawList::KeyOf(const DrawCommand& command, std::uint32_t index) {
    SortKey key;
    key.high = (static_cast<std::uint64_t>(command.layer) << 32) | OrderBits(command.sortOrder);
    key.low = (FarFirstBits(command.depth) << 32) | command.sequence;
    key.index = index;
    return key;
}

void DrawList::Sort() {
    // The keys are sorted in place of the commands (a fifth of their size), and the commands
    // then copied over once in that order. The sequence number makes each key unique, so an
    // unstable sort gives the same order as a stable one.
    const auto before = [](const SortKey& a, const SortKey& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    };
    const std::size_t count = commands_.size();
    keys_.resize(count);
    bool inOrder = true;
    for (std::size_t i = 0; i < count; ++i) {
        keys_[i] = KeyOf(commands_[i], static_cast<std::uint32_t>(i));
        inOrder = inOrder && (i == 0 || !before(keys_[i], keys_[i - 1]));
    }
    if (inOrder) {
        return;
    }
    std::sort(keys_.begin(), keys_.end(), before);
    order_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        order_[i] = commands_[keys_[i].index];
    }
    std::copy(order_.begin(), order_.end(), commands_.begin());
}

}  // namespace eng
