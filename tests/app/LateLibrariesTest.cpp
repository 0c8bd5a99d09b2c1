// The game's own binary opens the sound and picture libraries (and the codec libraries they
// bring) only when it first calls them: a headless run that takes no picture loads neither, one
// that writes a picture opens the picture library then and writes a whole PNG.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

TEST(LateLibrariesTest, OnlyARunThatWritesAPictureOpensThePictureLibraryAndNoneTheSoundOne) {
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
        if (c.picture != nullptr) {
            const std::string png = ReadAll(dir.path() / "data" / c.picture);
            ASSERT_GT(png.size(), 8u);
            EXPECT_EQ(png.substr(1, 3), "PNG");
            EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
        }
    }
}

}  // namespace
}  // namespace rimblade
