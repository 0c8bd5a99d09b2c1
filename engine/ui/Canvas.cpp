/*
 * Lists an enabled canvas with the UI system and takes it off when disabled, if that service
 * exists.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::OnEnable() {
    if (UiSystem* ui = engine().Services().Get<UiSystem>()) {
        ui->Track(*this);
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = engine().Services().Get<UiSystem>()) {
        ui->Untrack(*this);
    }
}

}  // namespace eng
