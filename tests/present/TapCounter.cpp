#include "tests/present/TapCounter.h"

#include "engine/core/CloneMap.h"

namespace eng::demo {

void TapCounter::OnTap() {
    ++taps_;
    if (label) {
        label->SetText(Caption(taps_));
    }
    if (burst) {
        burst->Clear();  // a burst under way would take no new one
        burst->Play();
    }
}

std::string TapCounter::Caption(int taps) {
    return "Tapped " + std::to_string(taps) + (taps == 1 ? " time" : " times");
}

void TapCounter::RemapRefs(const CloneMap& map) {
    map.Remap(label);
    map.Remap(burst);
}

}  // namespace eng::demo
