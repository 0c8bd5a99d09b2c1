#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

// World commands are in world units seen through the list's camera; UI commands are in canvas
// reference pixels (1080 x 1920, origin bottom-left). The UI is drawn over the world.
enum class DrawLayer : std::uint8_t { World = 0, UI = 1 };

enum class DrawKind : std::uint8_t { Sprite, Rect, Text };

// One textured or solid quad. `position` is where the pivot lands; the quad turns about it by
// `rotation` degrees counter-clockwise. A negative size mirrors the quad along that axis.
struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    DrawLayer layer = DrawLayer::World;
    int sortOrder = 0;
    float depth = 0.0f;  // among equal sort orders, the farther (larger) depth is drawn first
    std::uint32_t sequence = 0;
    Texture texture;  // none for a solid rect
    TextureRegion region;
    Vec2 position;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0.0f;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// The turn in degrees of a quad whose x axis points along `axis`. An axis along +x is no turn:
// atan2 gives exactly that zero (with the sign of axis.y), so it is not called for it.
inline float QuadTurn(Vec2 axis) {
    if (axis.y == 0.0f && axis.x > 0.0f) {
        return axis.y * kRad2Deg;
    }
    return std::atan2(axis.y, axis.x) * kRad2Deg;
}

// How a sprite is placed: the sprite's own size is multiplied by `scale`.
struct SpritePlacement {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    int sortOrder = 0;
    float depth = 0.0f;
    bool flipX = false;
    bool flipY = false;
    DrawLayer layer = DrawLayer::World;
};

// The frame's draw commands. Built anew every frame into the same storage: Clear keeps the
// capacity, so a steady frame allocates nothing once the list has grown to the scene's size.
class DrawList {
public:
    DrawList() { Reserve(256); }

    void Reserve(std::size_t count) {
        commands_.reserve(count);
        keys_.reserve(count);
        order_.reserve(count);
    }
    void Clear();

    void SetCamera(const Camera& camera) { camera_ = camera; }
    const Camera& GetCamera() const { return camera_; }

    void AddSprite(const Sprite& sprite, const SpritePlacement& placement);
    void AddRect(DrawLayer layer, Vec2 position, Vec2 size, Color color, int sortOrder = 0,
                 Vec2 pivot = Vec2{0.5f, 0.5f}, float rotation = 0.0f);
    // A whole texture (a text texture, a raw image) shown at `size` in the layer's units.
    void AddTexture(DrawKind kind, DrawLayer layer, Texture texture, Vec2 position, Vec2 size,
                    Color tint, int sortOrder = 0, Vec2 pivot = Vec2{0.5f, 0.5f},
                    float rotation = 0.0f);
    // Takes the command as given; only its sequence number is assigned here.
    void Add(const DrawCommand& command);

    // Orders the commands for drawing: layer, then sort order, then depth (far first), then the
    // order they were added in.
    void Sort();

    std::span<const DrawCommand> Commands() const { return commands_; }
    std::size_t Size() const { return commands_.size(); }
    bool Empty() const { return commands_.empty(); }
    std::size_t Capacity() const { return commands_.capacity(); }

private:
    // The drawing order of one command packed into two words (compared as one 128-bit number)
    // and where the command stands in the list.
    struct SortKey {
        std::uint64_t high;  // layer, then sort order
        std::uint64_t low;   // depth (far first), then sequence
        std::uint32_t index;
    };
    static SortKey KeyOf(const DrawCommand& command, std::uint32_t index);

    std::vector<DrawCommand> commands_;
    std::vector<SortKey> keys_;       // kept between frames, like the commands
    std::vector<DrawCommand> order_;  // the sorted copy, kept likewise
    Camera camera_;
    std::uint32_t nextSequence_ = 0;
};

}  // namespace eng
