/*
 * Measures the whole block of cells first, shrinks it if asked, then aligns that block and hands
 * out cells from its top-left corner. Arrange overwrites each child's size with the cell and
 * passes its pivot point to PlaceChild. AddSettings feeds the values Arrange reads into the base
 * class's change check, so a setting left out there would not trigger a new layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace eng {

namespace {

// How much a block of `block` must shrink to fit `room`: 1 when it already fits.
float FitScale(Vec2 block, Vec2 room) {
    float scale = 1.0f;
    // The second test keeps a zero or negative block out of the division when the room is smaller
    // still.
    if (block.x > room.x && block.x > 0.0f) {
        scale = std::min(scale, std::max(room.x, 0.0f) / block.x);
    }
    if (block.y > room.y && block.y > 0.0f) {
        scale = std::min(scale, std::max(room.y, 0.0f) / block.y);
    }
    return scale;
}

}  // namespace

void GridLayoutGroup::AddSettings(std::vector<float>& signature) const {
    signature.insert(signature.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y,
                                       static_cast<float>(columns), shrinkToFit ? 1.0f : 0.0f});
}

void GridLayoutGroup::Arrange(const std::vector<Child>& children, const UiBox& inner) {
    if (children.empty()) {
        return;
    }
    const int perRow = std::max(1, columns);
    const int count = static_cast<int>(children.size());
    // A lone short row is aligned by its real width: 2 children with 3 columns count as 2 cells.
    const int usedColumns = std::min(count, perRow);
    // Rounds up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const Vec2 room = inner.Size();
    Vec2 cell = cellSize;
    Vec2 gap = spacing;
    const auto blockOf = [&] {
        return Vec2{
            static_cast<float>(usedColumns) * cell.x + static_cast<float>(usedColumns - 1) * gap.x,
            static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y};
    };
    Vec2 block = blockOf();
    if (shrinkToFit) {
        const float scale = FitScale(block, room);
        cell = cell * scale;
        gap = gap * scale;
        block = blockOf();
    }
    const Vec2 f = AlignmentFactors(childAlignment);
    const float left = inner.min.x + f.x * (room.x - block.x);
    // y runs up, so this is the block's upper edge and rows are subtracted from it.
    const float top = inner.min.y + f.y * (room.y - block.y) + block.y;
    for (int i = 0; i < count; ++i) {
        UiRect& rect = *children[static_cast<std::size_t>(i)].rect;
        rect.size = cell;
        const float cellLeft = left + static_cast<float>(i % perRow) * (cell.x + gap.x);
        const int row = i / perRow;
        const float cellTop = top - static_cast<float>(row) * (cell.y + gap.y);
        PlaceChild(
            rect, Vec2{cellLeft + rect.pivot.x * cell.x, cellTop - cell.y + rect.pivot.y * cell.y});
    }
}

}  // namespace eng
