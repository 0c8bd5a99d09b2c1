#pragma once

// Places the shown children in cells of `cellSize` (each child takes the cell's size), row by
// row from the top-left, `columns` cells to a row, `spacing` pixels apart; the block of cells
// sits in the group's rectangle by `childAlignment`. With `shrinkToFit`, a block larger than the
// rectangle has its cells and spacing scaled down alike, keeping their shape, until it fits.

#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    GridLayoutGroup() { childAlignment = Alignment::UpperCenter; }

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{};
    int columns = 3;
    bool shrinkToFit = false;

protected:
    void Arrange(const std::vector<Child>& children, const UiBox& inner) override;
    void AddSettings(std::vector<float>& signature) const override;
};

}  // namespace eng
