#pragma once

// The rimblade executable the build made (RIMBLADE_EXE), started headless in a child process
// with its standard output and error each in a file, so the lines it flushed stay readable
// after it is killed. No shell is involved.

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace killtest {

class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& out,
                const std::filesystem::path& err)
        : out_(out), err_(err) {
        std::vector<std::string> argv{RIMBLADE_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = testsupport::SpawnWithFiles(argv, testsupport::EnvironmentAfter({}), out, err);
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) {
            Kill();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Still running (not yet waited for and not ended by itself).
    bool Running() {
        if (waited_) {
            return false;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            waited_ = true;
            status_ = status;
            return false;
        }
        return true;
    }
    // SIGKILL and wait; returns the wait status.
    int Kill() {
        if (!waited_) {
            ::kill(pid_, SIGKILL);
        }
        return Wait();
    }
    int Wait() {
        if (!waited_) {
            ::waitpid(pid_, &status_, 0);
            waited_ = true;
        }
        return status_;
    }
    bool KilledBySigkill() const {
        return waited_ && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
    }
    bool ExitedWith(int code) const {
        return waited_ && WIFEXITED(status_) && WEXITSTATUS(status_) == code;
    }
    std::string Describe() const {
        if (!waited_) {
            return "running";
        }
        if (WIFSIGNALED(status_)) {
            return "ended by signal " + std::to_string(WTERMSIG(status_));
        }
        return "exited with " + std::to_string(WEXITSTATUS(status_));
    }

    std::string Out() const { return Read(out_); }
    std::string Err() const { return Read(err_); }

private:
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path out_;
    std::filesystem::path err_;
    pid_t pid_ = -1;
    bool waited_ = false;
    int status_ = 0;
};

}  // namespace killtest
