/*
 * Looks up the UiRect that sits beside a graphic.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace eng {

UiRect* Graphic::Rect() const {
    return GetComponent<UiRect>();
}

}  // namespace eng
