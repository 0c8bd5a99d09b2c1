// The content loader on any bytes in place of one content file, the others as shipped: it loads
// or refuses the content with one line "error: FILE: ENTRY: what is wrong", never anything else.
// RIMBLADE_FUZZ_FILE names the file ("levels.json" by default); scripts/fuzz.sh runs each one.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/ConfigError.h"
#include "scenes/GameplayConfig.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    std::string file;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(TheFolder().path, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Folder& folder = TheFolder();
    const char* file = std::getenv("RIMBLADE_FUZZ_FILE");
    folder.file = file != nullptr && *file != '\0' ? file : "levels.json";
    const fs::path shipped = fs::path(RIMBLADE_SOURCE_DIR) / "assets" / "config";
    if (!fs::exists(shipped / folder.file)) {
        std::fprintf(stderr, "no content file %s in %s\n", folder.file.c_str(), shipped.c_str());
        std::exit(2);
    }
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "rimblade-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::exit(2);
    }
    folder.path = pattern;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().extension() == ".json" && entry.path().filename() != folder.file) {
            fs::copy_file(entry.path(), folder.path / entry.path().filename());
        }
    }
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folder& folder = TheFolder();
    {
        std::ofstream out(folder.path / folder.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        scenes::GameplayConfig::Load(folder.path);
    } catch (const scenes::ConfigError& e) {
        const std::string line = e.what();
        if (!line.starts_with("error: ") || line.find('\n') != std::string::npos) {
            std::fprintf(stderr, "not one error line: %s\n", line.c_str());
            std::abort();
        }
    }
    return 0;
}
