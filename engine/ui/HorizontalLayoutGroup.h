#pragma once

// Places the shown children side by side, left to right in child order, `spacing` pixels
// apart; the row as a whole sits in the group's rectangle by `childAlignment`.

#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0.0f;

    void SetSpacing(float value) { spacing = value; }

protected:
    void Arrange(const std::vector<Child>& children, const UiBox& inner) override;
    void AddSettings(std::vector<float>& signature) const override { signature.push_back(spacing); }
};

}  // namespace eng
