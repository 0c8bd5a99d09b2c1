#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/soundgen/Track.h"

namespace rimblade::soundgen {

struct SoundRecipe {
    std::string_view name;  // the file is NAME.wav
    std::string_view what;  // how it should sound
    Track (*render)();
};

// Every sound of the game, by the name the sound manager's records use.
class SoundBank {
public:
    static std::span<const SoundRecipe> Recipes();
    // Throws std::invalid_argument for a name that is not in the bank.
    static const SoundRecipe& Find(std::string_view name);
    // The sound as a 16-bit mono 44.1 kHz WAV file; the same bytes on every run.
    static std::vector<std::uint8_t> RenderWav(std::string_view name);
};

}  // namespace rimblade::soundgen
