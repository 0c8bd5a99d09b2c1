/*
 * Maps each sound name to the function that renders it and turns the result into WAV bytes.
 * RenderWav looks the name up, calls the recipe's function for a Track, converts that to 16-bit
 * samples and passes them to the encoder. Nothing is cached, so each call renders again.
 */
#include "tools/soundgen/SoundBank.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/audio/WavData.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/MusicLoop.h"

namespace rimblade::soundgen {

namespace {

// The order here is the order in which the tool writes the files when no names are given. Recipes
// hands out a view of this table, which lives as long as the program.
constexpr std::array kRecipes = {
    SoundRecipe{"background", "a light, pleasant music loop", &MusicLoop::Render},
    SoundRecipe{"button", "a soft click", &Effects::Button},
    SoundRecipe{"throwKnife", "a whoosh", &Effects::ThrowKnife},
    SoundRecipe{"hitTarget", "a wooden thud", &Effects::HitTarget},
    SoundRecipe{"hitCoin", "a bright clink", &Effects::HitCoin},
    SoundRecipe{"finishState", "a short success jingle", &Effects::FinishState},
    SoundRecipe{"bossExplode", "a crunchy explosion", &Effects::BossExplode},
    SoundRecipe{"gameOver", "a descending, sad jingle", &Effects::GameOver},
    SoundRecipe{"rewarded", "a sparkling chime", &Effects::Rewarded},
    SoundRecipe{"unlock", "an unlocking chime", &Effects::Unlock},
    SoundRecipe{"tick", "a countdown tick", &Effects::Tick},
    SoundRecipe{"knifeHitKnife", "a metal clang", &Effects::KnifeHitKnife},
};

}  // namespace

std::span<const SoundRecipe> SoundBank::Recipes() {
    return kRecipes;
}

const SoundRecipe& SoundBank::Find(std::string_view name) {
    // The match is exact, including case: "throwknife" doesn't find "throwKnife".
    for (const SoundRecipe& recipe : kRecipes) {
        if (recipe.name == name) {
            return recipe;
        }
    }
    throw std::invalid_argument("no sound named '" + std::string(name) + "'");
}

std::vector<std::uint8_t> SoundBank::RenderWav(std::string_view name) {
    const Track track = Find(name).render();
    const std::vector<std::int16_t> pcm = track.ToPcm16();
    return eng::WavData::EncodePcm16(pcm, kSampleRateHz, 1);
}

}  // namespace rimblade::soundgen
