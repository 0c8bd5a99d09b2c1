#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
constexpr float kMinScale = 1e-6f;
}

void UiRect::AnchorAt(Vec2 anchor, Vec2 offset) {
    useAnchors = true;
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = offset;
}

void UiRect::StretchToParent(float inset) {
    useAnchors = true;
    anchorMin = Vec2{0.0f, 0.0f};
    anchorMax = Vec2{1.0f, 1.0f};
    anchoredPosition = Vec2{};
    sizeDelta = Vec2{-2.0f * inset, -2.0f * inset};
}

void UiRect::Awake() {
    if (useAnchors) {
        ApplyAnchors();
    }
}

void UiRect::ApplyAnchors() {
    Transform* parent = transform().parent();
    const UiRect* parentRect = parent ? parent->gameObject().GetComponent<UiRect>() : nullptr;
    if (parentRect == nullptr) {
        return;  // nothing to anchor against; the authored pose stands
    }
    const UiBox parentBox = parentRect->LocalBox();
    const Vec2 parentSize = parentBox.Size();
    const Vec2 low{parentBox.min.x + anchorMin.x * parentSize.x,
                   parentBox.min.y + anchorMin.y * parentSize.y};
    const Vec2 high{parentBox.min.x + anchorMax.x * parentSize.x,
                    parentBox.min.y + anchorMax.y * parentSize.y};
    // Along an axis whose anchors are apart the widget stretches; elsewhere it keeps its size.
    if (anchorMin.x != anchorMax.x) {
        size.x = (high.x - low.x) + sizeDelta.x;
    }
    if (anchorMin.y != anchorMax.y) {
        size.y = (high.y - low.y) + sizeDelta.y;
    }
    // The pivot sits at its share of the span between the anchors.
    const Vec2 pivotPoint{low.x + pivot.x * (high.x - low.x), low.y + pivot.y * (high.y - low.y)};
    const Vec3 local = transform().localPosition();
    transform().SetLocalPosition(Vec3(pivotPoint + anchoredPosition, local.z));
}

UiBox UiRect::LocalBox() const {
    return UiBox{Vec2{-pivot.x * size.x, -pivot.y * size.y},
                 Vec2{(1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y}};
}

Vec2 UiRect::WorldCenter() const {
    return transform().TransformPoint(Vec3(LocalBox().Center(), 0.0f)).xy();
}

bool UiRect::ContainsWorldPoint(Vec2 canvasPoint) const {
    const Vec3 scale = transform().lossyScale();
    if (std::fabs(scale.x) < kMinScale || std::fabs(scale.y) < kMinScale) {
        return false;  // shrunk to nothing: there is nothing to press
    }
    const Vec3 local =
        transform().InverseTransformPoint(Vec3(canvasPoint, transform().position().z));
    return LocalBox().Contains(local.xy());
}

}  // namespace eng
