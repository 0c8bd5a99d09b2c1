/*
 * Showing the row parks every button at kWaitingX and starts a routine that switches the animators
 * on by `index`, one at a time. Hiding it switches them all off and sets `index` back to 0, which
 * readies the row for its next show.
 */
#include "src/ui/ServiceBtns.h"

#include <cstddef>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

void ServiceBtns::OnEnable() {
    for (const eng::Ref<eng::Animator>& animator : animators) {
        if (animator) {
            eng::Transform& place = animator->transform();
            // Only x is moved to the waiting place; each button keeps its own height.
            place.SetPosition(eng::Vec3(kWaitingX, place.position().y, 0.0f));
        }
    }
    StartRoutine(EnableAnimators());
}

void ServiceBtns::OnDisable() {
    // Hiding the row also stops EnableAnimators; the next show starts from the first button.
    for (const eng::Ref<eng::Animator>& animator : animators) {
        if (animator) {
            animator->SetEnabled(false);
        }
    }
    index = 0;
}

void ServiceBtns::RemapRefs(const eng::CloneMap& map) {
    map.Remap(animators);
}

eng::Routine ServiceBtns::EnableAnimators() {
    // The waits add up, so the buttons start 0.5, 1.5, 2.0 and 3.0 seconds after the row is shown.
    co_await eng::WaitForSeconds(0.5);
    EnableNext(true);
    co_await eng::WaitForSeconds(1.0);
    EnableNext(true);
    co_await eng::WaitForSeconds(0.5);
    EnableNext(true);
    co_await eng::WaitForSeconds(1.0);
    EnableNext(false);  // the fourth; index stays on it
}

void ServiceBtns::EnableNext(bool advance) {
    // An unset entry or a short list is passed over, but `index` still advances, so the later
    // buttons keep their moments.
    if (index >= 0 && static_cast<std::size_t>(index) < animators.size() && animators[index]) {
        animators[index]->SetEnabled(true);
    }
    if (advance) {
        ++index;
    }
}
