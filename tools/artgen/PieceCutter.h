#pragma once

#include <array>
#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/SpriteSet.h"

namespace rimblade::artgen {

// Breaks a disc picture into four quarter pieces along jagged cracks from the centre. The four
// masks add up to one everywhere, so the pieces put back together give the whole disc again.
class PieceCutter {
public:
    struct Piece {
        Canvas canvas;
        // Where the piece's pivot (its own centroid) sits relative to the disc centre, in units,
        // y up: place the piece object there and it lines up with the disc.
        Vec2 offset;
        Vec2 pivot;
    };

    // `centre` is the disc centre in the picture; `seed` varies the cracks per skin.
    static std::array<Piece, 4> cut(const Canvas& disc, Vec2 centre, unsigned seed);
    // Adds the pieces as NAME_piece1 .. NAME_piece4.
    static void addPieces(SpriteSet& out, const std::string& name, const Canvas& disc, Vec2 centre,
                          unsigned seed);
};

}  // namespace rimblade::artgen
