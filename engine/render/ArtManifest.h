#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// The art folder's manifest.json, the placement of every picture:
//   {"sprites": {"NAME": {"file": "NAME.png", "width": W, "height": H, "pivot": [X, Y],
//                         "pixels_per_unit": P, "kind": "..."}, ...}, ...}
// It is read at every start, so it is taken straight from the parser's events, keeping only
// these fields, rather than built into a whole document first; every other field, at any
// level, is passed over. Where a key stands twice the last one counts, as in a document.
class ArtManifest {
public:
    struct Entry {
        std::string name;
        std::string file;
        // False when the entry gives neither width nor height: the picture file says them.
        bool hasSize = false;
        int width = 0;
        int height = 0;
        Vec2 pivot;
        float pixelsPerUnit = 0.0f;
        std::string kind;  // "" when the entry gives none
    };

    // The entries in the order of their names. On a fault, false with `fault` saying what is
    // wrong and `entry` naming the first faulty entry ("" when the text is not a manifest at all).
    static bool Read(std::span<const std::uint8_t> text, std::vector<Entry>& entries,
                     std::string& entry, std::string& fault);
};

}  // namespace eng
