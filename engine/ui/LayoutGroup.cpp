#include "engine/ui/LayoutGroup.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace eng {

bool LayoutGroup::LayoutIfChanged() {
    const UiRect* own = GetComponent<UiRect>();
    // The usual frame changes nothing: the values are compared where they stand.
    if (SignatureStands(own)) {
        return false;
    }
    BuildSignature(own, signature_);
    if (own == nullptr) {
        return false;
    }
    CollectChildren();
    UiBox inner = own->LocalBox();
    inner.min += Vec2{padding.left, padding.bottom};
    inner.max -= Vec2{padding.right, padding.top};
    Arrange(children_, inner);
    // A grid gives its children the cell size; remember the sizes as they are now.
    BuildSignature(own, signature_);
    ++layoutCount_;
    return true;
}

void LayoutGroup::LayoutNow() {
    signature_.clear();
    LayoutIfChanged();
}

namespace {
// A child the group lays out: shown, staying, with a rect; nullptr for any other.
UiRect* LaidOutRect(const Transform& child) {
    const GameObject& object = child.gameObject();
    if (!object.activeSelf() || object.isDestroying()) {
        return nullptr;
    }
    return object.GetComponent<UiRect>();
}
}  // namespace

void LayoutGroup::CollectChildren() {
    children_.clear();
    for (const Transform* child : transform().children()) {
        if (UiRect* rect = LaidOutRect(*child)) {
            children_.push_back({rect});
        }
    }
}

template <class Take>
bool LayoutGroup::VisitSignature(const UiRect* own, Take take) {
    const auto takeAll = [&take](std::initializer_list<float> values) {
        for (const float v : values) {
            if (!take(v)) {
                return false;
            }
        }
        return true;
    };
    if (own != nullptr && !takeAll({own->size.x, own->size.y, own->pivot.x, own->pivot.y})) {
        return false;
    }
    if (!takeAll({padding.left, padding.right, padding.top, padding.bottom,
                  static_cast<float>(childAlignment)})) {
        return false;
    }
    settings_.clear();
    AddSettings(settings_);
    for (const float v : settings_) {
        if (!take(v)) {
            return false;
        }
    }
    // The children CollectChildren lays out, in the same order.
    for (const Transform* child : transform().children()) {
        const UiRect* rect = LaidOutRect(*child);
        if (rect == nullptr) {
            continue;
        }
        // The child's identity counts too: showing one child and hiding another is a change.
        if (!takeAll({static_cast<float>(rect->instanceId() & 0xffffffu), rect->size.x,
                      rect->size.y, rect->pivot.x, rect->pivot.y})) {
            return false;
        }
    }
    return true;
}

void LayoutGroup::BuildSignature(const UiRect* own, std::vector<float>& out) {
    out.clear();
    VisitSignature(own, [&out](float v) {
        out.push_back(v);
        return true;
    });
}

bool LayoutGroup::SignatureStands(const UiRect* own) {
    std::size_t at = 0;
    const bool same = VisitSignature(
        own, [this, &at](float v) { return at < signature_.size() && signature_[at++] == v; });
    return same && at == signature_.size();
}

void LayoutGroup::PlaceChild(UiRect& rect, Vec2 pivotPoint) {
    const float z = rect.transform().localPosition().z;
    rect.transform().SetLocalPosition(Vec3(pivotPoint, z));
}

}  // namespace eng
