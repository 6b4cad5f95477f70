/*
 * Finds helper programs and runs them with a time limit, collecting what they print. RunProcess
 * starts the child with its output on a pipe, reads until end of file or the deadline, then hands
 * the child to Reap, which collects its exit status or kills it. One deadline covers both reading
 * and reaping. ExecutableFolders and FindExecutable supply the absolute path that RunProcess
 * insists on.
 */
#include "platform/services/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace vt {
namespace {
constexpr std::size_t kMaxOutput = 64 * 1024;

// Rounds down, so less than a millisecond counts as none left. The cap of 1,000,000 keeps the
// value within poll's int; a longer wait is simply made in several rounds.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1'000'000));
}

// Asks for the status before looking at the clock, so a child that has already ended is not
// reported as timed out even when the deadline has passed. If waitpid fails for good, exitCode
// stays -1.
void Reap(pid_t pid, std::chrono::steady_clock::time_point deadline, ProcessResult& r) {
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return;
        if (done == 0 && MillisecondsLeft(deadline) == 0) {
            r.timedOut = true;
            ::kill(pid, SIGKILL);
            // SIGKILL cannot be ignored, so this blocking wait collects the child and leaves no
            // zombie.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        // Only reached when the child closed its output but has not quite exited yet.
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal has no exit code and keeps the default -1.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
}
}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    ProcessResult r;
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/') {
        r.error = "no absolute program path";
        return r;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of programs started by other threads at the same
    // moment; a stray write end there would hold back end of file.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        r.error = std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // dup2 clears close-on-exec on the copies, so 1 and 2 survive the exec. Both must come before
    // descriptors from 3 up are closed, as that closes fds[1] too.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The app's own files (the preference database, the log) are no business of a helper.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Blocked and ignored signals are inherited through exec, so the child gets an empty mask and
    // the default action for these three.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to the caller's strings, which must stay unchanged until posix_spawn
    // returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
    // The parent's write end is closed below as well; while it stayed open, the read loop would
    // never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        r.error = std::strerror(rc);
        return r;
    }
    r.started = true;

    auto deadline = std::chrono::steady_clock::now() + timeout;
    char buf[4096];
    for (;;) {
        int left = MillisecondsLeft(deadline);
        // Running out of time only ends the reading; Reap decides whether the child must be
        // killed. This also covers a child whose own children still hold the pipe open.
        if (left == 0) break;
        pollfd p{fds[0], POLLIN, 0};
        int n = ::poll(&p, 1, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) continue;
        ssize_t got = ::read(fds[0], buf, sizeof buf);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;  // the child has closed its output: it is ending
        // Past the limit, output is still read but thrown away, so the child does not block on a
        // full pipe. With 65,000 bytes kept and 4,096 read, only 536 are added.
        std::size_t room = kMaxOutput - std::min(kMaxOutput, r.output.size());
        r.output.append(buf, std::min(room, static_cast<std::size_t>(got)));
    }
    ::close(fds[0]);
    Reap(pid, deadline, r);
    return r;
}

std::vector<std::filesystem::path> ExecutableFolders() {
    const char* path = std::getenv("PATH");
    // An empty PATH is treated like an unset one.
    std::string list = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::vector<std::filesystem::path> folders;
    std::size_t start = 0;
    // Empty entries are dropped along with relative ones: "/usr/bin::bin" gives only /usr/bin.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        // Relative entries would make the helper depend on the current folder.
        if (!folder.empty() && folder[0] == '/') folders.emplace_back(folder);
        start = end + 1;
    }
    return folders;
}

std::filesystem::path FindExecutable(std::string_view name,
                                     const std::vector<std::filesystem::path>& folders) {
    // A slash could lead out of the listed folders, and an absolute name would replace the folder
    // when joined.
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    for (const auto& folder : folders) {
        std::filesystem::path candidate = folder / std::string(name);
        struct stat st {};
        // Folders usually have the execute bit too, so the regular-file test is needed beside
        // access. stat follows symbolic links, so a link to a program counts.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}  // namespace vt
