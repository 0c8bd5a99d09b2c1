#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

// The knife skins of the shop and the one the player has selected, for the whole life of the
// app. The scene that brings the first manager gives it the shop's cells; they live as long as
// the manager does, so every later scene (the next level, the shop) copies the same cells.
class CharacterManager : public eng::Cloneable<CharacterManager> {
public:
    static constexpr std::string_view Selected_Character_Key = "MORVANT_CURRENT_CHARACTER";

    static CharacterManager* Instance() { return instance_.get(); }

    // The skins in shop order: entry i is the template of the shop cell of skin i, whose first
    // child carries the image with the skin's knife sprite (scene data).
    std::vector<eng::Ref<eng::GameObject>> characters;

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;

    // Read afresh from the store each time; 0, the first skin, when none is stored or when the
    // stored index names no skin of the list (the stored value itself is left as it is).
    int SelectedIndex() const;
    // Stored and flushed at once.
    void SetSelectedIndex(int index);

private:
    static eng::StaticInstance<CharacterManager> instance_;
};
