#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "src/audio/SoundManager.h"

namespace Tessaro {

// A named sound of the manager and the file it comes from: "NAME.wav" in the sound folder.
struct NamedSound {
    std::string_view name;
    SoundManager::Sound SoundManager::*member;
};

// Every named sound of the sound manager, under the names the sound generator writes.
const std::vector<NamedSound>& NamedSounds();

// Loads every named sound of `manager` from `folder` ("background.wav", "button.wav", ...)
// through the audio backend registered with the manager's engine, for the scene author to call
// right after creating the manager. A sound whose file is missing or unplayable stays silent;
// the result holds one line per such file, saying what is wrong, for the log.
//
// A manager that is a copy of the live one (a reloaded scene's, which destroys itself as it
// wakes) loads nothing: the live manager already has its clips.
std::vector<std::string> LoadSounds(SoundManager& manager, const std::filesystem::path& folder);

}  // namespace Tessaro
