// rimblade_soundgen OUTPUT_FOLDER [NAME...]
// Writes every sound of the game (or the named ones) as NAME.wav into the folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/SoundBank.h"

namespace fs = std::filesystem;
using rimblade::soundgen::SoundBank;

namespace {

// Written next to the target and renamed over it, so a build that is stopped halfway never
// leaves a torn WAV file behind.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error(temporary.string() + ": cannot write");
        }
    }
    fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [NAME...]\n", argv[0]);
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        std::vector<std::string> names(argv + 2, argv + argc);
        if (names.empty()) {
            for (const auto& recipe : SoundBank::Recipes()) {
                names.emplace_back(recipe.name);
            }
        }
        for (const std::string& name : names) {
            const auto bytes = SoundBank::RenderWav(name);
            WriteFile(folder / (name + ".wav"), bytes);
            std::printf("%s.wav: %s\n", name.c_str(),
                        std::string(SoundBank::Find(name).what).c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
