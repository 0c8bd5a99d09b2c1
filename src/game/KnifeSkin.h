#pragma once

namespace eng {
class GameObject;
}

// The knife skin chosen in the shop, worn by the knives of a level: the thrown knife takes the
// picture of the selected shop cell, a pre-placed knife the matching entry of the target
// skins' pre-placed knife sprites. A selection that names no skin leaves the look alone.
class KnifeSkin {
public:
    // The sprite of the image on the selected shop cell's first child becomes the sprite of
    // the thrown knife's template, so every knife made from it afterwards wears the skin.
    static void DressThrownKnife(eng::GameObject& knifeTemplate);
    // The sprite renderer on a pre-placed knife's first child gets the selected skin's sprite.
    static void DressPlacedKnife(eng::GameObject& staticKnife);
};
