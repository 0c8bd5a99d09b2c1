#pragma once

// Base of the widgets that draw something (image, raw image, text label): a colour and whether
// the widget stops presses from reaching what lies under it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct UiDrawContext;
class UiRect;

class Graphic;
template <>
inline constexpr ComponentKind kKindOf<Graphic> = ComponentKind::Graphic;

class Graphic : public Component {
public:
    Graphic() { MarkKind(kKindOf<Graphic>); }

    Color color = Color::White();
    // A visible raycast target (a blocking panel) takes presses over its rectangle, so buttons
    // under it cannot be pressed. A press on it goes to the button it belongs to, if any.
    bool raycastTarget = false;

    // Adds the widget's quads; `tint` is the look a button lends it (white otherwise).
    virtual void Draw(const UiDrawContext& context, Color tint) = 0;

protected:
    UiRect* Rect() const;
};

}  // namespace eng
