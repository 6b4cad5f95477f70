/*
 * Spawns a program with its standard streams on /dev/null, then alternates between reading its
 * memory peak from /proc and polling for its exit. Wall time comes from the steady clock and
 * processor time from wait4. A failed spawn or wait returns early with ok still false.
 */
#include "support/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace bench {

ChildRun RunChild(const std::vector<std::string>& args) {
    // argv needs writable, null-terminated strings, and copy owns them until the spawn is done.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) return run;
    // The child's own high-water mark, read while it runs: the peak that wait4 reports also counts the
    // benchmark's memory, which a spawned child shares until it starts the program.
    int status = 0;
    rusage usage{};
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    for (;;) {
        if (std::FILE* f = std::fopen(statusFile.c_str(), "re")) {
            char line[256];
            // The value is in kB: 20480 gives 20. Once the child has exited the line is no longer
            // there, so the last peak read is kept.
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "VmHWM:", 6) == 0)
                    run.peakMb = std::max(run.peakMb, std::atof(line + 6) / 1024.0);
            std::fclose(f);
        }
        // WNOHANG returns 0 while the child runs, which leads to a 2 ms sleep and another reading.
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0) return run;
        ::usleep(2000);
    }
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    // For 1, 2, 4, 10 this is (2 + 4) / 2 = 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
