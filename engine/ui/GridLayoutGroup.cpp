#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace eng {

void GridLayoutGroup::AddSettings(std::vector<float>& signature) const {
    signature.insert(signature.end(),
                     {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(columns)});
}

void GridLayoutGroup::Arrange(const std::vector<Child>& children, const UiBox& inner) {
    if (children.empty()) {
        return;
    }
    const int perRow = std::max(1, columns);
    const int count = static_cast<int>(children.size());
    const int usedColumns = std::min(count, perRow);
    const int rows = (count + perRow - 1) / perRow;
    const Vec2 block{
        static_cast<float>(usedColumns) * cellSize.x +
            static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vec2 room = inner.Size();
    const Vec2 f = AlignmentFactors(childAlignment);
    const float left = inner.min.x + f.x * (room.x - block.x);
    const float top = inner.min.y + f.y * (room.y - block.y) + block.y;
    for (int i = 0; i < count; ++i) {
        UiRect& rect = *children[static_cast<std::size_t>(i)].rect;
        rect.size = cellSize;
        const float cellLeft = left + static_cast<float>(i % perRow) * (cellSize.x + spacing.x);
        const int row = i / perRow;
        const float cellTop = top - static_cast<float>(row) * (cellSize.y + spacing.y);
        PlaceChild(rect, Vec2{cellLeft + rect.pivot.x * cellSize.x,
                              cellTop - cellSize.y + rect.pivot.y * cellSize.y});
    }
}

}  // namespace eng
