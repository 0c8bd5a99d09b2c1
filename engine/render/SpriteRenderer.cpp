#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {

// The object's world pose as a turn and a signed scale along the sprite's own axes: the x axis
// gives the turn and the x scale, the y axis measured against it the y scale (negative when a
// half turn about the horizontal axis has mirrored it). Skew from non-uniform scales under
// turned parents is left out.
struct FlatPose {
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

FlatPose FlattenPose(const Transform& transform, bool withTurn) {
    const Mat3 linear = transform.localToWorldLinear();
    const Vec3 ax = linear * Vec3{1.0f, 0.0f, 0.0f};
    const Vec3 ay = linear * Vec3{0.0f, 1.0f, 0.0f};
    FlatPose pose;
    const float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    if (sx <= 0.0f) {
        pose.scale = Vec2{0.0f, 0.0f};
        return pose;
    }
    pose.rotation = withTurn ? QuadTurn(ax.xy()) : 0.0f;
    pose.scale = Vec2{sx, (ax.x * ay.y - ax.y * ay.x) / sx};
    return pose;
}

}  // namespace

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Cloneable<SpriteRenderer>(other),
      sprite(other.sprite),
      color(other.color),
      sortingOrder(other.sortingOrder),
      flipX(other.flipX),
      flipY(other.flipY) {}

SpriteRenderer::~SpriteRenderer() {
    if (system_ != nullptr) {
        system_->Unlist(*this);
    }
}

void SpriteRenderer::OnEnable() {
    if (system_ == nullptr) {
        if (RenderSystem* system = engine().Services().Get<RenderSystem>()) {
            system->List(*this);
        }
    }
}

void SpriteRenderer::OnDisable() {
    if (system_ != nullptr) {
        system_->Unlist(*this);
    }
}

Vec2 SpriteRenderer::WorldSize() const {
    const Vec2 size = sprite.WorldSize();
    const FlatPose pose = FlattenPose(transform(), false);
    return Vec2{size.x * std::fabs(pose.scale.x), size.y * std::fabs(pose.scale.y)};
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (!sprite.Valid()) {
        return;
    }
    const Transform& t = transform();
    const Vec3 position = t.position();
    const FlatPose pose = FlattenPose(t, true);
    SpritePlacement place;
    place.position = position.xy();
    place.depth = position.z;
    place.rotation = pose.rotation;
    place.scale = pose.scale;
    place.tint = color;
    place.sortOrder = sortingOrder;
    place.flipX = flipX;
    place.flipY = flipY;
    list.AddSprite(sprite, place);
}

}  // namespace eng
