/*
 * Splits the enum's order into threes: MiddleRight is 5, so column 2, row 1, giving (1, 0.5).
 */
#include "engine/ui/UiTypes.h"

namespace eng {

Vec2 AlignmentFactors(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;  // 0 = upper
    return Vec2{0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

}  // namespace eng
