#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"

namespace eng {

// The game's pictures, read from the art folder's manifest.json:
//   {"sprites": {"NAME": {"file": "NAME.png", "width": W, "height": H, "pivot": [X, Y],
//                         "pixels_per_unit": P, "kind": "..."}, ...}}
// Every sprite is a texture of its own, of the manifest's size; the atlas opens no picture file
// (but to read the size from the head of one whose entry gives none), and the renderer decodes
// the pixels when it first needs them, refusing a file that is missing, not a picture or not of
// that size. The atlas frees its textures when it goes.
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    ~SpriteAtlas() { Release(); }
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Places every sprite of the folder. On a fault nothing stays loaded and Error() names the
    // file and the entry: "FILE: ENTRY: what is wrong".
    bool Load(IRenderer& renderer, const std::filesystem::path& folder);
    void Release();

    // nullptr for an unknown name.
    const Sprite* Find(std::string_view name) const;
    // The manifest's "kind" of the sprite ("" when unknown).
    const std::string& Kind(std::string_view name) const;
    // In the order of their names.
    std::vector<std::string> Names() const;
    std::size_t Size() const { return entries_.size(); }
    const std::string& Error() const { return error_; }

private:
    struct Entry {
        Sprite sprite;
        std::string kind;
    };

    // Looked up by a name's view without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    IRenderer* renderer_ = nullptr;
    // A scene build looks up hundreds of names: hashed, not compared down a tree.
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::string error_;
};

}  // namespace eng
