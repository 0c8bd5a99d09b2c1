#pragma once

// The rectangle of a UI widget. The object's world position is where the rectangle's pivot sits,
// in canvas pixels (1080 x 1920, origin at the bottom-left corner, y up), so a widget at x = -67
// is just off the left edge. Size is in pixels before the object's scale.
//
// Anchors place a widget against its parent's rectangle once, when it first wakes (or when
// ApplyAnchors is called again): with both anchors on one point the widget sits at that point of
// the parent plus anchoredPosition; with anchors apart it stretches between them, sizeDelta
// added to the stretched size. Afterwards the object moves freely (layout groups, animators).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class UiRect;
template <>
inline constexpr ComponentKind kKindOf<UiRect> = ComponentKind::UiRect;

class UiRect : public Cloneable<UiRect> {
public:
    UiRect() = default;
    UiRect(Vec2 rectSize, Vec2 rectPivot = {0.5f, 0.5f}) : size(rectSize), pivot(rectPivot) {}

    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};

    bool useAnchors = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{};

    // Sets the anchors to one point of the parent (0..1 across it) with an offset in pixels.
    void AnchorAt(Vec2 anchor, Vec2 offset);
    // Stretches over the whole parent, inset by the given pixels on each side.
    void StretchToParent(float inset = 0.0f);

    void Awake() override;
    // Places the widget against its parent's rectangle now (when useAnchors is set).
    void ApplyAnchors();

    // The rectangle in the object's own pixels, around the pivot.
    UiBox LocalBox() const;
    // The centre of the rectangle in canvas pixels (with the object's pose and scale).
    Vec2 WorldCenter() const;
    // Whether a canvas point lies on the rectangle as drawn (turned and scaled with the object).
    bool ContainsWorldPoint(Vec2 canvasPoint) const;
};

}  // namespace eng
