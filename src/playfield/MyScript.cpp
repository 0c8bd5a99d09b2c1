#include "src/playfield/MyScript.h"

eng::Ref<MyScript> MyScript::instance_;

void MyScript::Awake() {
    instance_ = this;
}

void MyScript::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void MyScript::UpdateSprites() {
    ++updateSpritesCalls_;
}
