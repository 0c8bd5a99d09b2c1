/*
 * Enabling starts a timer for show(), and disabling hides the button and cancels that timer.
 */
#include "src/ui/SetActive.h"

#include "engine/core/CloneMap.h"

void SetActive::OnEnable() {
    Invoke("show", delay, [this] { show(); });
}

void SetActive::OnDisable() {
    if (button) {
        button->SetActive(false);
    }
    // Without this, a panel closed before `delay` has passed could still have its button switched
    // on afterwards.
    CancelInvoke();
}

void SetActive::RemapRefs(const eng::CloneMap& map) {
    map.Remap(button);
}

void SetActive::show() {
    if (button) {
        button->SetActive(true);
    }
}
