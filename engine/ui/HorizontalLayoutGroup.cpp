/*
 * Sums the children's widths and gaps into one row width, aligns that row, then walks a cursor
 * from its left edge. Child sizes are read but not changed.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/UiRect.h"

namespace eng {

void HorizontalLayoutGroup::Arrange(const std::vector<Child>& children, const UiBox& inner) {
    // size() is unsigned, so size() - 1 below would wrap around for an empty list.
    if (children.empty()) {
        return;
    }
    float rowWidth = spacing * static_cast<float>(children.size() - 1);
    for (const Child& child : children) {
        rowWidth += child.rect->size.x;
    }
    const Vec2 room = inner.Size();
    const Vec2 f = AlignmentFactors(childAlignment);
    float x = inner.min.x + f.x * (room.x - rowWidth);
    for (const Child& child : children) {
        const Vec2 size = child.rect->size;
        // Each child is aligned vertically by its own height.
        const float bottom = inner.min.y + f.y * (room.y - size.y);
        PlaceChild(*child.rect,
                   Vec2{x + child.rect->pivot.x * size.x, bottom + child.rect->pivot.y * size.y});
        x += size.x + spacing;
    }
}

}  // namespace eng
