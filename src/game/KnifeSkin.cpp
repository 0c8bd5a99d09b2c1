/*
 * Resolves the shop's selected index to a sprite and assigns it to a knife's renderer. The
 * selection is read anew on each call and nothing is cached, so a later change of skin needs
 * another call. A failed lookup leaves the knife's sprite as it was.
 */
#include "src/game/KnifeSkin.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "src/playfield/MyScript.h"
#include "src/progress/CharacterManager.h"

void KnifeSkin::DressThrownKnife(eng::GameObject& knifeTemplate) {
    const CharacterManager* shop = CharacterManager::Instance();
    if (shop == nullptr) {
        return;
    }
    const int index = shop->SelectedIndex();
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(shop->characters.size())) {
        return;
    }
    const eng::GameObject* cell = shop->characters[static_cast<std::size_t>(index)].get();
    if (cell == nullptr || cell->transform().childCount() == 0) {
        return;
    }
    const auto* image = cell->transform().GetChild(0).gameObject().GetComponent<eng::Image>();
    auto* renderer = knifeTemplate.GetComponent<eng::SpriteRenderer>();
    if (image != nullptr && renderer != nullptr) {
        renderer->sprite = image->sprite;
    }
}

void KnifeSkin::DressPlacedKnife(eng::GameObject& staticKnife) {
    const MyScript* skins = MyScript::Instance();
    const CharacterManager* shop = CharacterManager::Instance();
    if (skins == nullptr || staticKnife.transform().childCount() == 0) {
        return;
    }
    // With no shop the first skin is used here, whereas the thrown knife then keeps its own
    // sprite.
    const int skin = shop != nullptr ? shop->SelectedIndex() : 0;
    auto* blade =
        staticKnife.transform().GetChild(0).gameObject().GetComponent<eng::SpriteRenderer>();
    if (blade != nullptr && skin >= 0 && skin < static_cast<int>(skins->staticSyringe.size())) {
        blade->sprite = skins->staticSyringe[static_cast<std::size_t>(skin)];
    }
}
