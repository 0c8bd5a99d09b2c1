#pragma once

// Starts a program in a child process: standard input from /dev/null, standard output (and
// standard error, when a file is named) each into a file, the environment given in full. No
// shell is involved.

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// `first`, then every entry of this process's own environment.
inline std::vector<std::string> EnvironmentAfter(const std::vector<std::string>& first) {
    std::vector<std::string> entries(first);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

// Runs `argv[0]` with `argv`; the child's id, or -1 when it could not be started.
inline pid_t SpawnWithFiles(std::vector<std::string> argv, std::vector<std::string> environment,
                            const std::filesystem::path& out,
                            const std::filesystem::path& err = {}) {
    std::vector<char*> argPointers;
    for (auto& arg : argv) {
        argPointers.push_back(arg.data());
    }
    argPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (auto& entry : environment) {
        envPointers.push_back(entry.data());
    }
    envPointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!err.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argPointers[0], &actions, nullptr, argPointers.data(),
                    envPointers.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace testsupport
