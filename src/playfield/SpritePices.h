#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// One target skin: the whole target, its four break-apart pieces and the size of the circle
// the knives meet. (The pieces are listed 1, 4, 3, 2, as the skins were authored.)
struct SpritePices {
    eng::Sprite fullSprite;
    eng::Sprite pice1;
    eng::Sprite pice4;
    eng::Sprite pice3;
    eng::Sprite pice2;
    float radius = 0.0f;
    eng::Vec2 offset;  // of the circle collider; applied for the first range only
};
