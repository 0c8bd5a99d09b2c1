#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/ContentConfig.h"

class CharacterManager;

namespace scenes {

// The knife shop's cells, one template per knife of the content (knives.json) in shop order,
// named Cell0, Cell1, ... by their place: a face to tint (its image) with the knife picture on
// its first child, a button that chooses it and the skin's name, price and free flag.
class ShopCells {
public:
    // Where the grid of cells goes on the canvas (1080 x 1920 pixels, origin bottom-left).
    static constexpr eng::Vec2 kGridCentre{540.0f, 440.0f};
    static constexpr eng::Vec2 kGridArea{1000.0f, 720.0f};
    static constexpr float kSpacing = 22.0f;
    static constexpr float kLargestCell = 210.0f;
    static constexpr eng::Color kFace{0.80f, 0.84f, 0.96f, 1.0f};

    // The cells' size and count across, so that `cells` of them fit the grid's area.
    struct Grid {
        int columns = 1;
        float cell = kLargestCell;
    };
    static Grid GridFor(int cells);

    // Gives `manager` the cells, unless it is the copy a reload brings of a live manager (that
    // one already has its cells and keeps them).
    static void Fill(CharacterManager& manager, eng::Scene& scene, const ContentConfig& content,
                     const eng::SpriteAtlas* atlas);
};

}  // namespace scenes
