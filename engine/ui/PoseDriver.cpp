/*
 * Applies offsets and scale factors to a remembered rest pose instead of to the current one, so
 * repeated calls do not accumulate. The two free functions read and write an object's colour
 * through the same choice of component, so a value read by one can be written back by the other.
 */
#include "engine/ui/PoseDriver.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace eng {

void PoseDriver::SetPositionOffset(Transform& transform, Vec2 offset) {
    const Vec3 now = transform.localPosition();
    // With rest x 10 and offset 5 it writes 15; finding 15 next time keeps 10 as rest, finding 40
    // makes 40 the rest.
    if (!havePosition_ || now != writtenPosition_) {
        restPosition_ = now;
        havePosition_ = true;
    }
    writtenPosition_ = restPosition_ + Vec3(offset, 0.0f);
    transform.SetLocalPosition(writtenPosition_);
}

void PoseDriver::SetScaleFactor(Transform& transform, Vec2 factor) {
    const Vec3 now = transform.localScale();
    if (!haveScale_ || now != writtenScale_) {
        restScale_ = now;
        haveScale_ = true;
    }
    // Starting from the rest scale lets an object return from a factor of 0.
    writtenScale_ = Vec3{restScale_.x * factor.x, restScale_.y * factor.y, restScale_.z};
    transform.SetLocalScale(writtenScale_);
}

std::optional<Color> GetLookColor(const GameObject& object) {
    if (const Graphic* graphic = object.GetComponent<Graphic>()) {
        return graphic->color;
    }
    if (const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) {
        return sprite->color;
    }
    return std::nullopt;
}

bool SetLookColor(GameObject& object, Color color) {
    if (Graphic* graphic = object.GetComponent<Graphic>()) {
        graphic->color = color;
        return true;
    }
    if (SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) {
        sprite->color = color;
        return true;
    }
    return false;
}

}  // namespace eng
