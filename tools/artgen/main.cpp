// rimblade_artgen OUTPUT_FOLDER: draws the game's pictures into OUTPUT_FOLDER as PNG files plus
// manifest.json, which says each picture's size, pivot and scale.
#include <cstdio>
#include <string>

#include "tools/artgen/ArtGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rimblade_artgen OUTPUT_FOLDER\n");
        return 2;
    }
    const rimblade::artgen::SpriteSet sprites = rimblade::artgen::ArtGenerator::generate();
    std::string error;
    if (!sprites.write(argv[1], error)) {
        std::fprintf(stderr, "error: rimblade_artgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("rimblade_artgen: %zu pictures written to %s\n", sprites.entries().size(), argv[1]);
    return 0;
}
