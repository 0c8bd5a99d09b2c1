#pragma once

// Starts the rimblade executable the build made (RIMBLADE_EXE) with arguments and extra
// environment, standard output into a file, and waits for it. No shell is involved.

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace rimblade::test {

struct RunResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
};

// Runs `argv` with `environment` (in full), standard output into `outputFile`, and waits.
inline RunResult RunProgram(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment,
                            const std::filesystem::path& outputFile) {
    RunResult result;
    const pid_t pid = testsupport::SpawnWithFiles(argv, environment, outputFile);
    if (pid < 0) {
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    std::ifstream file(outputFile);
    std::ostringstream text;
    text << file.rdbuf();
    result.out = text.str();
    return result;
}

inline RunResult RunRimblade(const std::vector<std::string>& args,
                             const std::filesystem::path& outputFile,
                             const std::vector<std::string>& extraEnvironment = {}) {
    std::vector<std::string> argv{RIMBLADE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, testsupport::EnvironmentAfter(extraEnvironment), outputFile);
}

}  // namespace rimblade::test
