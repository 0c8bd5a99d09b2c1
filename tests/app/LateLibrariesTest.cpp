// The game's own binary opens the sound and picture libraries (and the codec libraries they
// bring) only when it first calls them: a headless run that takes no picture loads neither, one
// that writes a picture opens the picture library then and writes a whole PNG. SDL's window and
// sound back-ends are never loaded headless, and the picture library shares the one SDL.

#include <SDL.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace rimblade {
namespace {

namespace fs = std::filesystem;

struct Loaded {
    int exitCode = -1;
    std::string out;
    std::string loaderLines;  // the system loader's report of every library it opened
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Loaded RunHeadless(const fs::path& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv{RIMBLADE_EXE, "--headless", "--data-dir",
                                  (dir / "data").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const fs::path out = dir / "out.txt";
    const fs::path err = dir / "err.txt";
    const pid_t pid = testsupport::SpawnWithFiles(
        argv, testsupport::EnvironmentAfter({"LD_DEBUG=files"}), out, err);
    Loaded loaded;
    if (pid < 0) {
        return loaded;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    loaded.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    loaded.out = ReadAll(out);
    loaded.loaderLines = ReadAll(err);
    return loaded;
}

bool Opened(const Loaded& run, const char* soname) {
    return run.loaderLines.find(std::string("file=") + soname) != std::string::npos;
}

// How many times the loader mapped a library of this name: a second SDL beside the first would
// keep state of its own that the first never sees.
int Mapped(const Loaded& run, const char* soname) {
    const std::string line = std::string("file=") + soname + " [0];  generating link map";
    int mapped = 0;
    for (auto at = run.loaderLines.find(line); at != std::string::npos;
         at = run.loaderLines.find(line, at + line.size())) {
        ++mapped;
    }
    return mapped;
}

// The libraries of SDL's window and sound back-ends, which a headless run never starts.
constexpr const char* kBackEndLibraries[] = {"libX11.so.6",   "libwayland-client.so.0",
                                             "libpulse.so.0", "libasound.so.2",
                                             "libdrm.so.2",   "libdecor-0.so.0"};

TEST(LateLibrariesTest,
     OnlyARunThatWritesAPictureOpensThePictureLibraryAndNoneTheSoundOrWindowOnes) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* picture;  // the picture the run writes into its data folder, if any
    } cases[] = {
        {"AutoplayOfTwoLevels", {"--autoplay", "--levels", "2", "--seed", "3"}, nullptr},
        {"Demo", {"--demo", "--seed", "3"}, "demo.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const Loaded run = RunHeadless(dir.path(), c.args);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        ASSERT_NE(run.loaderLines.find("file="), std::string::npos)
            << "the system loader reported nothing: " << run.loaderLines.substr(0, 400);
        EXPECT_NE(run.out.find("level: 1 "), std::string::npos) << run.out;
        EXPECT_FALSE(Opened(run, "libSDL2_mixer-2.0.so.0"));
        EXPECT_EQ(Opened(run, "libSDL2_image-2.0.so.0"), c.picture != nullptr);
        EXPECT_EQ(Mapped(run, "libSDL2-2.0.so.0"), 1);
        for (const char* backEnd : kBackEndLibraries) {
            EXPECT_FALSE(Opened(run, backEnd)) << backEnd;
        }
        if (c.picture != nullptr) {
            const std::string png = ReadAll(dir.path() / "data" / c.picture);
            ASSERT_GT(png.size(), 8u);
            EXPECT_EQ(png.substr(1, 3), "PNG");
            EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
        }
    }
}

// Loaded on demand, SDL's back-ends must still all be there: an SDL built without one would start
// a window with no sound, or no window at all, only on the desktops that need it.
TEST(LateLibrariesTest, SdlKnowsTheWindowAndSoundSystemsOfTheDesktop) {
    std::set<std::string> video;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        video.insert(SDL_GetVideoDriver(i));
    }
    std::set<std::string> audio;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        audio.insert(SDL_GetAudioDriver(i));
    }
    for (const char* system : {"x11", "wayland", "KMSDRM"}) {
        EXPECT_TRUE(video.count(system)) << system;
    }
    for (const char* system : {"pulseaudio", "alsa"}) {
        EXPECT_TRUE(audio.count(system)) << system;
    }
}

}  // namespace
}  // namespace rimblade
