/*
 * Works out which graphic shows a button's look and how far that look has moved between normal and
 * pressed.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace eng {

const Graphic* Button::TargetGraphic() const {
    if (const Graphic* target = targetGraphic.get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

Color Button::CurrentTint() const {
    if (!interactable) {
        return disabledColor;
    }
    return Lerp(normalColor, pressedColor, pressAmount_);
}

void Button::AdvancePressLook(bool held, float dt) {
    // With a fade of 0.06, a 0.015 second frame moves a quarter of the way; zero switches at once.
    const float step = pressFadeTime > 0.0f ? dt / pressFadeTime : 1.0f;
    pressAmount_ = held ? Clamp01(pressAmount_ + step) : Clamp01(pressAmount_ - step);
    if (!interactable) {
        pressAmount_ = 0.0f;
    }
}

void Button::RemapRefs(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.RemapRefs(map);
}

}  // namespace eng
