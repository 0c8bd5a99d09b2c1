#pragma once

#include <SDL.h>

#include <memory>

namespace eng {

// An SDL surface that frees itself: every surface the SDL backends make is held in one, so no
// early return or exception can leak a picture.
struct SdlSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

}  // namespace eng
