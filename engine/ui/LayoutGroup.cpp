#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace eng {

bool LayoutGroup::LayoutIfChanged() {
    CollectChildren();
    BuildSignature(scratch_);
    if (scratch_ == signature_) {
        return false;
    }
    signature_.swap(scratch_);
    const UiRect* own = GetComponent<UiRect>();
    if (own == nullptr) {
        return false;
    }
    UiBox inner = own->LocalBox();
    inner.min += Vec2{padding.left, padding.bottom};
    inner.max -= Vec2{padding.right, padding.top};
    Arrange(children_, inner);
    // A grid gives its children the cell size; remember the sizes as they are now.
    BuildSignature(signature_);
    ++layoutCount_;
    return true;
}

void LayoutGroup::LayoutNow() {
    signature_.clear();
    LayoutIfChanged();
}

void LayoutGroup::CollectChildren() {
    children_.clear();
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.isDestroying()) {
            continue;
        }
        if (UiRect* rect = object.GetComponent<UiRect>()) {
            children_.push_back({rect});
        }
    }
}

void LayoutGroup::BuildSignature(std::vector<float>& out) const {
    out.clear();
    const UiRect* own = GetComponent<UiRect>();
    if (own != nullptr) {
        out.insert(out.end(), {own->size.x, own->size.y, own->pivot.x, own->pivot.y});
    }
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom,
                           static_cast<float>(childAlignment)});
    AddSettings(out);
    for (const Child& child : children_) {
        // The child's identity counts too: showing one child and hiding another is a change.
        out.push_back(static_cast<float>(child.rect->instanceId() & 0xffffffu));
        out.insert(out.end(), {child.rect->size.x, child.rect->size.y, child.rect->pivot.x,
                               child.rect->pivot.y});
    }
}

void LayoutGroup::PlaceChild(UiRect& rect, Vec2 pivotPoint) {
    const float z = rect.transform().localPosition().z;
    rect.transform().SetLocalPosition(Vec3(pivotPoint, z));
}

}  // namespace eng
