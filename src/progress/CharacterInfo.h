#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class CharacterHandler;

// One cell of the knife shop, one per skin: the skin's name, price and whether it is free, its
// knife picture (on the cell's first child) and its face (the cell's own image).
class CharacterInfo : public eng::Cloneable<CharacterInfo> {
public:
    // The skin's index in the shop's list; set by the handler when it creates the cell.
    int characterSequenceNumber = 0;
    // The skin's name (scene data); upper-cased when the cell is created: its unlock key.
    std::string characterName;
    int characterPrice = 0;
    bool isFree = false;
    eng::Ref<CharacterHandler> charHandler;
    eng::Ref<eng::Image> knifeImg;
    eng::Ref<eng::Image> buttonImg;
    eng::Color originalColor = eng::Color::White();

    void Awake() override;
    void Start() override;
    void RemapRefs(const eng::CloneMap& map) override;

    // Free, or the stored flag under the name is 1 (any other value reads as locked).
    bool IsUnlocked() const;
    // Pays the price from the wallet and stores the flag; false when the wallet holds too few
    // coins (then nothing changes). True without paying for a skin already unlocked.
    bool Unlock();
    // White when unlocked, a black silhouette when locked.
    void UpdateKnifeImg();
    void SetNormalColor();
    // The player taps the cell.
    void HandleOnClick();

private:
    // Finds the handler and the images, the cell's first-frame step; again if a tap comes first.
    void Link();
    std::string UnlockKey() const;

    bool linked_ = false;
};
