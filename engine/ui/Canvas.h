#pragma once

// The root of a tree of UI widgets. Its object sits at the canvas origin (0, 0) with scale 1, so
// widget world coordinates are canvas reference pixels (1080 x 1920, origin bottom-left); give
// it a UiRect of that size with pivot (0, 0) for anchors to work against. Widgets are drawn in
// hierarchy order, children over their parents, over the world; canvases with a higher
// sorting order are drawn over lower ones. A canvas inside another is drawn as a root of its own.

#include "engine/core/Component.h"

namespace eng {

class Canvas;
template <>
inline constexpr ComponentKind kKindOf<Canvas> = ComponentKind::Canvas;

class Canvas : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
