#pragma once

// Base of the layout groups: they place their shown children inside their own rectangle. A
// layout is redone when something it depends on changes (spacing, padding, alignment, the
// group's size, which children are shown, their sizes); otherwise children stay where they are
// put, and animators and tweens act on top of the laid-out place. Hidden children are skipped.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class UiRect;

struct UiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup;
template <>
inline constexpr ComponentKind kKindOf<LayoutGroup> = ComponentKind::LayoutGroup;

class LayoutGroup : public Component {
public:
    LayoutGroup() { MarkKind(kKindOf<LayoutGroup>); }

    UiPadding padding;
    Alignment childAlignment = Alignment::MiddleCenter;

    // Lays out now if anything changed since the last layout (the UI system calls this each
    // frame before drawing); returns whether it did.
    bool LayoutIfChanged();
    // Lays out now, changed or not.
    void LayoutNow();
    // How many layouts have been done (for tests and the frame statistics).
    std::size_t layoutCount() const { return layoutCount_; }

    void OnEnable() override { signature_.clear(); }

protected:
    struct Child {
        UiRect* rect;
    };
    // Places the shown children, in child order.
    virtual void Arrange(const std::vector<Child>& children, const UiBox& inner) = 0;
    // Adds the group's own settings to the signature.
    virtual void AddSettings(std::vector<float>& signature) const = 0;

    // Puts a child's pivot at a local point of the group (keeps its z).
    static void PlaceChild(UiRect& rect, Vec2 pivotPoint);

private:
    void CollectChildren();
    // Hands each value the layout depends on to `take` in a fixed order, while it returns true;
    // returns whether every value was taken.
    template <class Take>
    bool VisitSignature(const UiRect* own, Take take);
    void BuildSignature(const UiRect* own, std::vector<float>& out);
    // Whether the values are still those of the last layout, read in place.
    bool SignatureStands(const UiRect* own);

    std::vector<Child> children_;  // reused
    std::vector<float> signature_;
    std::vector<float> settings_;  // reused for the subclass's settings
    std::size_t layoutCount_ = 0;
};

}  // namespace eng
