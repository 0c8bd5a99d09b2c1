/*
 * Finds the button under the pointer and clicks it, then lays out, animates and draws the
 * canvases. Canvases, animators and tweens sit in lists that the Track and Untrack calls maintain.
 * Press collection, preparation and drawing walk the sorted canvases in the same way, parents
 * before children, so the last press target collected is the one drawn on top. Input handling
 * rebuilds the target list for each hit test and remembers the pressed button until release.
 * Preparation runs once per frame number, whether Render or Draw asks for it first.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiRect.h"

namespace eng {

namespace {

// Adding is idempotent because a component can be reported twice, by adoption in the constructor
// and by Track. A second entry would make a canvas draw twice or a tween advance twice per frame.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <class T>
void AdoptLive(const Scene& scene, std::vector<T*>& list) {
    for (T* item : scene.FindObjectsOfType<T>()) {
        if (item->isActiveAndEnabled()) {
            AddOnce(list, *item);
        }
    }
}

// Decides whether an object can stop a press. A raycast graphic counts even without a button,
// which is how a plain panel covers the buttons beneath it. Interactability is not checked, so a
// button that is not interactable still covers what lies behind it.
bool IsPressTarget(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.componentAt(i);
        if (!c.enabled() || c.isDestroying()) {
            continue;
        }
        if (c.HasKind(ComponentKind::Button)) {
            return true;
        }
        if (const auto* g = c.As<Graphic>(); g != nullptr && g->raycastTarget) {
            return true;
        }
    }
    return false;
}

// The pivot may lie away from the middle of the rectangle, so the object's position serves only
// when there is no UiRect.
Vec2 CentreOf(const GameObject& object) {
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        return rect->WorldCenter();
    }
    return object.transform().position().xy();
}

}  // namespace

std::string_view ToString(PressBlock reason) {
    switch (reason) {
        case PressBlock::None:
            return "pressable";
        case PressBlock::Inactive:
            return "not active in the hierarchy";
        case PressBlock::Disabled:
            return "button component disabled";
        case PressBlock::NotInteractable:
            return "not interactable";
        case PressBlock::NoRect:
            return "no rectangle";
        case PressBlock::NotOnCanvas:
            return "not under a shown canvas";
        case PressBlock::OffCanvas:
            return "centre off the visible canvas";
        case PressBlock::Covered:
            return "covered by another widget";
    }
    return "unknown";
}

UiSystem::UiSystem(Engine& engine) : engine_(&engine) {
    targets_.reserve(64);
    engine.Services().Register<UiSystem>(this);
    engine.AddSystem(*this);
    // Widgets that woke before the system existed.
    AdoptLive(engine.scene(), canvases_);
    AdoptLive(engine.scene(), animators_);
    AdoptLive(engine.scene(), tweens_);
    AttachToRenderer();
}

UiSystem::~UiSystem() {
    // The pointer is compared with the registered render system before it is used, so a renderer
    // that is no longer registered is never dereferenced here.
    if (attached_ != nullptr && engine_->Services().Get<RenderSystem>() == attached_) {
        attached_->RemoveSource(*this);
    }
    engine_->RemoveSystem(*this);
    // Another UiSystem may have taken the service slot since, and its registration must stay.
    if (engine_->Services().Get<UiSystem>() == this) {
        engine_->Services().Unregister<UiSystem>();
    }
}

void UiSystem::Track(Canvas& canvas) {
    AddOnce(canvases_, canvas);
}
void UiSystem::Untrack(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}
void UiSystem::Track(Animator& animator) {
    AddOnce(animators_, animator);
}
void UiSystem::Untrack(Animator& animator) {
    std::erase(animators_, &animator);
}
void UiSystem::Track(Tween& tween) {
    AddOnce(tweens_, tween);
}
void UiSystem::Untrack(Tween& tween) {
    std::erase(tweens_, &tween);
}

// Called again on each dispatch and render, so a render system registered after this object is
// still picked up. The comparison with attached_ keeps the source from being added twice to the
// same one.
void UiSystem::AttachToRenderer() {
    RenderSystem* render = engine_->Services().Get<RenderSystem>();
    if (render != nullptr && render != attached_) {
        render->AddSource(*this);
        attached_ = render;
    }
}

void UiSystem::SortCanvases() {
    // Instance ids are unique, so this order is total and a plain sort keeps it stable (a
    // stable sort would take a scratch buffer from the heap every frame). The canvases rarely
    // change order, so the usual frame only checks.
    const auto drawnBefore = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->instanceId() < b->instanceId();
    };
    if (!std::is_sorted(canvases_.begin(), canvases_.end(), drawnBefore)) {
        std::sort(canvases_.begin(), canvases_.end(), drawnBefore);
    }
}

// The tree walks stop at such a child because it has its own entry in canvases_; descending would
// handle its subtree twice. A child whose canvas component is disabled is walked as an ordinary
// part of the canvas around it.
bool UiSystem::IsCanvasRoot(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->enabled();
}

// ---- presses ----

void UiSystem::CollectTargets() {
    targets_.clear();
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled()) {
            CollectTargets(canvas->gameObject());
        }
    }
}

void UiSystem::CollectTargets(GameObject& object) {
    // activeSelf is enough here: the walk starts at an active canvas and never goes below an
    // inactive object.
    if (!object.activeSelf() || object.isDestroying()) {
        return;
    }
    if (UiRect* rect = object.GetComponent<UiRect>(); rect != nullptr && IsPressTarget(object)) {
        targets_.push_back({&object, rect});
    }
    for (const Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (!IsCanvasRoot(childObject)) {
            CollectTargets(childObject);
        }
    }
}

// Searches from the back, where the topmost targets are. If a panel is entry 0 and its two
// children are 1 and 2, a point on all three gives 2. The index is signed so that the loop can end
// below zero, and an empty list gives -1.
int UiSystem::TopTargetAt(Vec2 canvasPoint) const {
    for (int i = static_cast<int>(targets_.size()) - 1; i >= 0; --i) {
        if (targets_[static_cast<std::size_t>(i)].rect->ContainsWorldPoint(canvasPoint)) {
            return i;
        }
    }
    return -1;
}

// Climbs from the object hit to the nearest enabled button, so pressing a label inside a button
// presses the button. Disabled buttons are passed over, but an enabled one whose centre is off the
// canvas ends the search with null, even if another button lies further up.
Button* UiSystem::OwningButton(GameObject& object) const {
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        Button* button = t->gameObject().GetComponent<Button>();
        if (button == nullptr || !button->enabled()) {
            continue;
        }
        // A button pushed off the visible canvas (a row sliding in) cannot be pressed.
        return kVisibleCanvas.Contains(CentreOf(button->gameObject())) ? button : nullptr;
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(Vec2 canvasPoint) {
    // Collected before the early return, so targets_ is fresh after each call; CanPress relies on
    // this.
    CollectTargets();
    if (!kVisibleCanvas.Contains(canvasPoint)) {
        return nullptr;
    }
    const int top = TopTargetAt(canvasPoint);
    return top < 0 ? nullptr : OwningButton(*targets_[static_cast<std::size_t>(top)].object);
}

bool UiSystem::UnderShownCanvas(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const Canvas* canvas = t->gameObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->enabled()) {
            // The nearest enabled canvas decides alone; one further up is not consulted.
            return std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end();
        }
    }
    return false;
}

// Reports the first obstacle found, so the order of the checks sets which reason is given when
// several apply. The last check uses the same hit test as a real press, aimed at the button's
// centre.
PressCheck UiSystem::CanPress(const Button& button) {
    PressCheck check;
    const GameObject& object = button.gameObject();
    check.centre = CentreOf(object);
    const auto blocked = [&check](PressBlock reason) {
        check.reason = reason;
        return check;
    };
    if (button.isDestroying() || !object.activeInHierarchy()) {
        return blocked(PressBlock::Inactive);
    }
    if (!button.enabled()) {
        return blocked(PressBlock::Disabled);
    }
    if (!button.interactable) {
        return blocked(PressBlock::NotInteractable);
    }
    if (object.GetComponent<UiRect>() == nullptr) {
        return blocked(PressBlock::NoRect);
    }
    if (!UnderShownCanvas(object)) {
        return blocked(PressBlock::NotOnCanvas);
    }
    if (!kVisibleCanvas.Contains(check.centre)) {
        return blocked(PressBlock::OffCanvas);
    }
    if (ButtonAt(check.centre) != &button) {
        // Reuses the targets ButtonAt has just collected. When nothing is hit, as with a button
        // scaled to almost zero, the reason is still Covered but coveredBy is null.
        const int top = TopTargetAt(check.centre);
        check.coveredBy = top < 0 ? nullptr : targets_[static_cast<std::size_t>(top)].object;
        return blocked(PressBlock::Covered);
    }
    check.pressable = true;
    return check;
}

void UiSystem::DispatchUi() {
    AttachToRenderer();
    Input* input = engine_->Services().Get<Input>();
    if (input == nullptr) {
        return;
    }
    if (input->pointerWentDown()) {
        pressed_ = nullptr;
        Button* button = ButtonAt(input->pointerDownPosition());
        // A button that is not interactable leaves the press unconsumed, and nothing is remembered
        // for the release.
        if (button != nullptr && button->interactable) {
            pressed_ = button;
            input->ConsumePointerDown();
        }
    }
    if (input->pointerWentUp()) {
        Ref<Button> released = pressed_;
        // Cleared before the click, so handlers run with no press pending.
        pressed_ = nullptr;
        if (Button* button = released.get()) {
            // The release belongs to the UI once the press did, even when the pointer has left the
            // button and no click follows.
            input->ConsumePointerUp();
            // The hit test is repeated at release, so a button that has since moved, been covered
            // or become not interactable does not click.
            if (button->interactable && ButtonAt(input->pointerUpPosition()) == button) {
                button->Click();
            }
        }
    }
}

// ---- the frame's preparation ----

void UiSystem::Prepare() {
    const std::int64_t frame = engine_->time().frameCount();
    if (preparedFrame_ == frame) {
        return;
    }
    // Marked before the work starts, so a nested call in the same frame returns at once and dt is
    // applied only once.
    preparedFrame_ = frame;
    const float dt = engine_->time().deltaTime();

    // The press look holds while the pointer stays down over the pressed button.
    Button* held = pressed_.get();
    const Input* input = engine_->Services().Get<Input>();
    // The hit test comes last in the condition, so targets are collected only while a button is
    // held. Sliding off drops the look but keeps pressed_, so sliding back restores it.
    if (held != nullptr && (input == nullptr || !input->GetPointerHeld() ||
                            ButtonAt(input->pointerPosition()) != held)) {
        held = nullptr;
    }
    SortCanvases();
    // Layout runs before the animators and tweens, so poses are applied over this frame's rest
    // places. These loops use an index and reread the size because a tick may add to a list, which
    // could invalidate iterators.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        if (canvases_[i]->isActiveAndEnabled()) {
            PrepareTree(canvases_[i]->gameObject(), held, dt);
        }
    }
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (animators_[i]->isActiveAndEnabled()) {
            animators_[i]->Tick(dt);
        }
    }
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->isActiveAndEnabled()) {
            tweens_[i]->Tick(dt);
        }
    }
}

void UiSystem::PrepareTree(GameObject& object, Button* heldButton, float dt) {
    if (!object.activeSelf() || object.isDestroying()) {
        return;
    }
    if (!object.SubtreeMayHold(ComponentKind::LayoutGroup) &&
        !object.SubtreeMayHold(ComponentKind::Button)) {
        return;  // nothing to lay out or to press down here
    }
    // The subtree test above may pass because of a descendant alone; this one skips the component
    // loop for an object that holds neither kind itself.
    const bool prepares =
        object.MayHold(ComponentKind::LayoutGroup) || object.MayHold(ComponentKind::Button);
    for (std::size_t i = 0; prepares && i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (!c.enabled() || c.isDestroying()) {
            continue;
        }
        if (auto* group = c.As<LayoutGroup>()) {
            group->LayoutIfChanged();
        } else if (auto* button = c.As<Button>()) {
            // With no held button the comparison is false for each button, so their press looks
            // are told to release.
            button->AdvancePressLook(button == heldButton, dt);
        }
    }
    for (const Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (!IsCanvasRoot(childObject)) {
            PrepareTree(childObject, heldButton, dt);
        }
    }
}

void UiSystem::Render() {
    AttachToRenderer();
    Prepare();
}

// ---- drawing ----

void UiSystem::Draw(DrawList& list) {
    Prepare();
    UiDrawContext context;
    context.list = &list;
    context.renderer = engine_->Services().Get<IRenderer>();
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        if (canvas->isActiveAndEnabled()) {
            context.sortOrder = canvas->sortingOrder;
            DrawTree(canvas->gameObject(), context);
        }
    }
}

// The context is taken by value, so a button's squeeze and tint reach its own subtree but not its
// siblings or the next canvas.
void UiSystem::DrawTree(GameObject& object, UiDrawContext context) {
    if (!object.activeSelf() || object.isDestroying()) {
        return;
    }
    if (const Button* button = object.GetComponent<Button>(); button && button->enabled()) {
        // The squeeze changes only what is drawn; hit tests use the unsqueezed transform, so the
        // press area does not shrink with the look. For a centre of (100, 200) and a factor of
        // 0.9, the shift becomes (10, 20): the centre stays put and (200, 200) is drawn at (190,
        // 200). Squeezes of nested buttons combine.
        if (button->pressAmount() > 0.0f) {
            context.SqueezeAbout(CentreOf(object), button->CurrentScale());
        }
        // A nested button replaces the outer one's target and tint for its own subtree.
        context.tintTarget = button->TargetGraphic();
        context.tint = button->CurrentTint();
    }
    const bool draws = object.MayHold(ComponentKind::Graphic);
    for (std::size_t i = 0; draws && i < object.componentCount(); ++i) {
        auto* graphic = object.componentAt(i).As<Graphic>();
        if (graphic != nullptr && graphic->enabled() && !graphic->isDestroying()) {
            graphic->Draw(context, graphic == context.tintTarget ? context.tint : Color::White());
        }
    }
    for (const Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (!IsCanvasRoot(childObject)) {
            DrawTree(childObject, context);
        }
    }
}

}  // namespace eng
