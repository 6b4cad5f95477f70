#pragma once
// Runs a program to its end with a chosen environment, keeping what it wrote: for tests of the
// binary's exit status, messages and files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vantorel::testing {

struct ProgramResult {
    int status = -1;  // the raw wait status
    std::string out, err;
    bool ExitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
    std::string Describe() const {
        std::ostringstream s;
        s << "wait status " << status << "\n--- stdout\n" << out << "\n--- stderr\n" << err;
        return s.str();
    }
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `environment` changes the inherited variables: a value sets one, nullopt removes it. Output goes
// through files in `scratch`, so a chatty program cannot fill a pipe and stall.
inline ProgramResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                                const std::map<std::string, std::optional<std::string>>& environment = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!environment.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        if (value) env.push_back(name + "=" + *value);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    std::filesystem::create_directories(scratch);
    const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProgramResult result;
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0)
        waitpid(pid, &result.status, 0);
    posix_spawn_file_actions_destroy(&fa);
    result.out = ReadWholeFile(out);
    result.err = ReadWholeFile(err);
    return result;
}

}  // namespace vantorel::testing
