#pragma once

#include <string_view>

// What the match flow reads of the player each frame: whether the primary pointer (the first
// touch on a phone) went down in this frame and was not taken by a button, and whether a key
// went down in this frame. The app registers one on the engine's services; the game manager
// and the player relay find it there. Without one nobody can throw.
class PlayerInput {
public:
    virtual ~PlayerInput() = default;
    virtual bool GetPointerDown() const = 0;
    virtual bool GetKeyDown(std::string_view key) const = 0;
};
