#pragma once

// The demo button's reaction: each click counts, writes the count into a label and lets out
// a fresh particle burst in place of the one before.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace eng::demo {

class TapCounter : public Cloneable<TapCounter> {
public:
    Ref<Text> label;
    Ref<ParticleSystem> burst;

    // Bound to the button's onClick.
    void OnTap();
    int taps() const { return taps_; }

    // "Tapped 1 time", "Tapped 2 times".
    static std::string Caption(int taps);

    void RemapRefs(const CloneMap& map) override;

private:
    int taps_ = 0;
};

}  // namespace eng::demo
