/*
 * Turns the content's knives into shop cells and hands them to the character manager. Fill asks
 * GridFor for one cell size that suits the number of knives, then has BuildCell make each template
 * at that size and appends it, so the list keeps the content's order.
 */
#include "scenes/ShopCells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "scenes/PlayfieldBuilder.h"
#include "src/progress/CharacterInfo.h"
#include "src/progress/CharacterManager.h"

namespace scenes {

namespace {

constexpr int kMostColumns = 4;
// The knife lies across the cell's diagonal, where its length fits best.
constexpr float kKnifeTilt = -35.0f;
constexpr float kKnifeLength = 0.92f;  // of the cell's side

eng::GameObject& BuildCell(eng::Scene& scene, const KnifeSkin& knife, int index, float side,
                           const eng::SpriteAtlas* atlas) {
    eng::GameObject& cell = scene.CreateTemplate("Cell" + std::to_string(index));
    cell.AddComponent<eng::UiRect>(eng::Vec2{side, side});
    auto& face = cell.AddComponent<eng::Image>();
    face.sprite = PlayfieldBuilder::Art(atlas, "shop_cell");
    face.color = ShopCells::kFace;
    // Added before the button, whose click is bound to this very component.
    auto& info = cell.AddComponent<CharacterInfo>();
    info.characterName = knife.name;
    info.characterPrice = knife.price;
    info.isFree = knife.free;
    cell.AddComponent<eng::Button>().onClick.Add(info, &CharacterInfo::HandleOnClick);

    eng::GameObject& blade = scene.CreateObject("Knife", &cell);
    const eng::Sprite sprite = PlayfieldBuilder::Art(atlas, knife.sprite);
    const float length = side * kKnifeLength;
    // Keeps the picture's proportions: a side of 210 gives a length of 193.2, and a 50 x 200
    // picture is then 48.3 wide. Without a picture the width is 0.3 of the length.
    const float width = sprite.Valid() ? length * static_cast<float>(sprite.PixelWidth()) /
                                             static_cast<float>(sprite.PixelHeight())
                                       : length * 0.3f;
    blade.AddComponent<eng::UiRect>(eng::Vec2{width, length});
    blade.transform().SetLocalRotation(kKnifeTilt);
    auto& image = blade.AddComponent<eng::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    // The blade covers much of the face, and presses on it are meant for the cell's button.
    image.raycastTarget = false;
    return cell;
}

}  // namespace

ShopCells::Grid ShopCells::GridFor(int cells) {
    Grid grid;
    // At least one cell, so neither columns nor rows can be zero in the divisions below.
    const int count = std::max(cells, 1);
    grid.columns = std::min(count, kMostColumns);
    // Rounds up: 9 cells in 4 columns need (9 + 3) / 4 = 3 rows.
    const int rows = (count + grid.columns - 1) / grid.columns;
    const float across = (kGridArea.x - kSpacing * static_cast<float>(grid.columns - 1)) /
                         static_cast<float>(grid.columns);
    const float down =
        (kGridArea.y - kSpacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    // 9 cells allow 233.5 across and 225.3 down, so the limit of 210 decides. 20 cells take 5
    // rows, which allow (720 - 88) / 5 = 126.4, floored to 126.
    grid.cell = std::floor(std::min({kLargestCell, across, down}));
    return grid;
}

void ShopCells::Fill(CharacterManager& manager, eng::Scene& scene, const ContentConfig& content,
                     const eng::SpriteAtlas* atlas) {
    // Tested before anything is created, so a reload leaves no unused templates behind. A live
    // manager that is already being destroyed does not count.
    const CharacterManager* live = CharacterManager::Instance();
    if (live != nullptr && live != &manager && !live->isDestroying()) {
        return;
    }
    const float side = GridFor(static_cast<int>(content.knives.size())).cell;
    manager.characters.clear();
    for (std::size_t i = 0; i < content.knives.size(); ++i) {
        manager.characters.emplace_back(
            &BuildCell(scene, content.knives[i], static_cast<int>(i), side, atlas));
    }
}

}  // namespace scenes
