/*
 * Lazily creates a counted life record and clears its target when the object goes, so remaining
 * holders read null.
 */
#include "engine/core/Object.h"

namespace eng {

Object::~Object() {
    ReleaseHandles();
}

LifeRecord* Object::AcquireLife() {
    if (life_ == nullptr) {
        life_ = new LifeRecord{this, 1};  // the object's own share
    }
    ++life_->refs;
    return life_;
}

void Object::ReleaseLife(LifeRecord* life) {
    if (life != nullptr && --life->refs == 0) {
        delete life;
    }
}

void Object::ReleaseHandles() {
    if (life_ != nullptr) {
        // Must precede the release, which may free the record.
        life_->target = nullptr;
        ReleaseLife(life_);
        life_ = nullptr;
    }
}

}  // namespace eng
