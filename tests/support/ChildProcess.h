#pragma once
// The real app binary as a child process, spoken to over pipes: for end-to-end tests.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace vantorel::testing {

class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        toChild_ = fdopen(in[1], "w");
        fromChild_ = fdopen(out[0], "r");
    }
    ~ChildProcess() {
        if (toChild_) fclose(toChild_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fromChild_) fclose(fromChild_);
    }
    bool Started() const { return pid_ > 0 && toChild_ && fromChild_; }

    // Sends one line and reads one line back (empty when the child has gone).
    std::string Ask(const std::string& line) {
        std::fputs((line + "\n").c_str(), toChild_);
        std::fflush(toChild_);
        return ReadLine();
    }
    std::string ReadLine() {
        std::string s;
        int c;
        while ((c = std::fgetc(fromChild_)) != EOF && c != '\n') s += static_cast<char>(c);
        return s;
    }
    // Waits for the child to end; the raw wait status.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

  private:
    pid_t pid_ = -1;
    FILE* toChild_ = nullptr;
    FILE* fromChild_ = nullptr;
    bool reaped_ = false;
};

}  // namespace vantorel::testing
