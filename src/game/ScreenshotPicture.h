#pragma once

#include "engine/render/Texture.h"

namespace eng {
class Component;
}

// The picture of the last failed run, read from the share manager's screenshot file.
class ScreenshotPicture {
public:
    // The decoded picture, or an invalid texture when there is no share manager, no renderer
    // or no readable file (logged through `owner`). The caller owns (and frees) it.
    static eng::Texture Load(const eng::Component& owner);
};
