#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Input;
}

// The phone's back key in the play scene (Escape on the desktop), as a phone player expects it:
// with the settings column open it is the column's back button, on the revive offer the skip
// button, and on the menu screen a first press shows `quitHint` and a second one within
// kQuitWindow seconds ends the game. During play, and while an advert covers the screen, it does
// nothing. Sits beside the UI manager and works through its screens and handlers.
class BackKey : public eng::Cloneable<BackKey> {
public:
    static constexpr float kQuitWindow = 2.0f;  // seconds

    // "Press Esc again to quit", on the menu screen; shown while a second press would quit.
    eng::Ref<eng::GameObject> quitHint;

    void Start() override;
    void Update() override;
    void RemapRefs(const eng::CloneMap& map) override;

private:
    void Pressed();
    void AskToQuit();
    bool AdvertShowing();
    void HideHint();

    eng::Input* input_ = nullptr;
    double quitAskedAt_ = 0.0;
    bool quitAsked_ = false;
};
