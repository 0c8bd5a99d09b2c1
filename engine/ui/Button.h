#pragma once

// A button: its rectangle (the object's UiRect) takes presses; a release over the same button
// runs its handlers in order (see UiSystem for how presses travel). While pressed it draws its
// target graphic darker and its whole subtree slightly smaller; while not interactable it draws
// it greyed and takes no press.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button;
template <>
inline constexpr ComponentKind kKindOf<Button> = ComponentKind::Button;

class Button : public Cloneable<Button> {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.94f;
    // Seconds the press look takes to come and go.
    float pressFadeTime = 0.06f;
    // The graphic that shows the look; empty = the first graphic on the button's own object.
    Ref<Graphic> targetGraphic;

    UiEvent onClick;

    void SetInteractable(bool value) { interactable = value; }
    // Runs the handlers, as a release over the pressed button does.
    void Click() const { onClick.Invoke(); }

    const Graphic* TargetGraphic() const;
    // The look now: pressed, greyed or normal, blended over the press fade.
    Color CurrentTint() const;
    float CurrentScale() const { return Lerp(1.0f, pressedScale, pressAmount_); }
    float pressAmount() const { return pressAmount_; }
    // Moves the press look towards held (1) or released (0); the UI system calls it each frame.
    void AdvancePressLook(bool held, float dt);

    void OnDisable() override { pressAmount_ = 0.0f; }
    void RemapRefs(const CloneMap& map) override;

private:
    float pressAmount_ = 0.0f;
};

}  // namespace eng
