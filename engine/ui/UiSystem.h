#pragma once

// The UI of the frame: routes presses to buttons, lays out, animates, and draws the canvases.
//
// Presses. At the frame's DispatchUi, a press goes to the topmost press target under the
// pointer (topmost = drawn last): a button's rectangle, or a graphic marked raycastTarget (a
// blocking panel). A press on a target goes to the nearest enabled button at or above it in
// the hierarchy; a target with no button above it keeps the press from the buttons under it. When
// that button is interactable it takes the press, and the game's input does not see it
// (Input::ConsumePointerDown). The button's handlers run when the pointer is released over the
// same button, as a phone player expects; a scripted tap (press and release queued together)
// therefore clicks within its one frame. A button whose centre lies outside the visible canvas
// (0..1080 x 0..1920) is never pressed, nor is one under a blocking panel. A press on a
// blocking panel or a greyed button is not consumed: only a button that takes the press hides
// it from the game. Blocking does not depend on the panel's alpha: a shown panel blocks.
//
// Each frame before drawing (at Render, or when the render system asks first): layout groups
// lay out what changed, then animators and tweens advance by the frame's delta time, then the
// press looks fade. Widgets go into the render system's draw list in the UI layer, canvas by
// canvas, in hierarchy order, after the world's sprites.
//
// Plugs itself into the engine's frame, registers as the UiSystem service and draws through
// the RenderSystem service while it lives; the engine must outlive it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Animator;
class Canvas;
class Engine;
class GameObject;
class Input;
class Tween;
class UiRect;

// Why a button cannot be pressed now.
enum class PressBlock : unsigned char {
    None,
    Inactive,         // it or a parent is hidden (or it is being destroyed)
    Disabled,         // the button component is switched off
    NotInteractable,  // its interactable flag is off
    NoRect,           // it has no UiRect to be pressed on
    NotOnCanvas,      // it is under no shown canvas
    OffCanvas,        // its centre is outside the visible canvas
    Covered,          // something drawn over its centre takes the press
};
std::string_view ToString(PressBlock reason);

struct PressCheck {
    bool pressable = false;
    PressBlock reason = PressBlock::None;
    Vec2 centre{};                          // the button's centre in canvas pixels
    const GameObject* coveredBy = nullptr;  // the topmost target at the centre when Covered
};

class UiSystem final : public ISystem, public IDrawSource {
public:
    static constexpr UiBox kVisibleCanvas{{0.0f, 0.0f},
                                          {Letterbox::kCanvasWidth, Letterbox::kCanvasHeight}};

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Whether a press at the button's centre would click it now, and if not, why.
    PressCheck CanPress(const Button& button);
    // The button a press at this canvas point would go to (it may not be interactable), or
    // nullptr when none would.
    Button* ButtonAt(Vec2 canvasPoint);
    // The button holding the pointer's press, if any.
    Button* pressedButton() const { return pressed_.get(); }

    // Lays out, animates and fades the press looks, once per frame (later calls in the same
    // frame do nothing).
    void Prepare();

    void DispatchUi() override;
    void Render() override;
    void Draw(DrawList& list) override;

    // Components report in while enabled (they find the system through the engine's services).
    void Track(Canvas& canvas);
    void Untrack(Canvas& canvas);
    void Track(Animator& animator);
    void Untrack(Animator& animator);
    void Track(Tween& tween);
    void Untrack(Tween& tween);

    std::size_t trackedAnimators() const { return animators_.size(); }
    std::size_t trackedTweens() const { return tweens_.size(); }

private:
    struct Target {
        GameObject* object;
        UiRect* rect;
    };

    void AttachToRenderer();
    void SortCanvases();
    void CollectTargets();
    void CollectTargets(GameObject& object);
    // The index of the topmost target containing the point, or -1.
    int TopTargetAt(Vec2 canvasPoint) const;
    Button* OwningButton(GameObject& object) const;
    bool UnderShownCanvas(const GameObject& object) const;
    void PrepareTree(GameObject& object, Button* heldButton, float dt);
    void DrawTree(GameObject& object, UiDrawContext context);
    static bool IsCanvasRoot(const GameObject& object);

    Engine* engine_;
    RenderSystem* attached_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<Animator*> animators_;
    std::vector<Tween*> tweens_;
    std::vector<Target> targets_;  // in drawing order; rebuilt when presses are routed
    Ref<Button> pressed_;
    std::int64_t preparedFrame_ = -1;
};

}  // namespace eng
