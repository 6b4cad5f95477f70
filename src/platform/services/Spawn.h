#pragma once
// Starting helper programs without a shell: an argument vector goes to posix_spawn as it is, so no
// argument is ever split, expanded or interpreted on the way.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct ProcessResult {
    bool started = false;
    bool timedOut = false;  // killed after the time allowed
    int exitCode = -1;      // -1 when it did not exit normally
    std::string output;     // standard output and error, cut at 64 KiB
    std::string error;      // why it could not be started
    bool Succeeded() const { return started && !timedOut && exitCode == 0; }
};

// Runs argv[0] (an absolute path) with exactly these arguments and the app's environment, standard
// input from /dev/null, and waits for it at most `timeout` (then it is killed). Blocks: call it off
// the main thread.
ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

// The folders of $PATH (the usual system folders when it is unset).
std::vector<std::filesystem::path> ExecutableFolders();
// The first executable file of that name in those folders; empty when there is none.
std::filesystem::path FindExecutable(std::string_view name,
                                     const std::vector<std::filesystem::path>& folders);

}  // namespace vt
