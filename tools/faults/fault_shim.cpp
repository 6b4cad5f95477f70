// Loaded into the real app with LD_PRELOAD by the fault tool. It numbers every write and sync the app
// makes on its store's files (the database and its log, not the shared-memory index), and at a chosen one
// kills the process, before or after the call, or cuts the power first: every write since that file's last
// sync is undone (all of them, or a random half), as a machine that loses power leaves its disk.
//
//   VT_FAULT_STORE   base name of the store's file (preferences.sqlite3)
//   VT_FAULT_TRACE   file that gets one line per event: "<n> <write|truncate|sync> <file> <offset> <length>"
//   VT_FAULT_AT      the event to act at (1-based; unset: only count)
//   VT_FAULT_ACTION  kill (before the call), kill-after, power-cut, power-cut-some
//   VT_FAULT_SEED    which half power-cut-some keeps
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

template <class Fn>
Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using WritevFn = ssize_t (*)(int, const struct iovec*, int);
using TruncateFn = int (*)(int, off_t);
using SyncFn = int (*)(int);

struct Config {
    std::string store;
    int trace = -1;
    long at = 0;
    std::string action;
    unsigned seed = 0;
};

const Config& Settings() {
    static const Config config = [] {
        Config c;
        const char* store = std::getenv("VT_FAULT_STORE");
        c.store = store ? store : "preferences.sqlite3";
        if (const char* trace = std::getenv("VT_FAULT_TRACE"))
            c.trace = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (const char* at = std::getenv("VT_FAULT_AT")) c.at = std::atol(at);
        const char* action = std::getenv("VT_FAULT_ACTION");
        c.action = action ? action : "kill";
        if (const char* seed = std::getenv("VT_FAULT_SEED")) c.seed = static_cast<unsigned>(std::atol(seed));
        return c;
    }();
    return config;
}

// What a power cut takes back: the bytes each unsynced write replaced, and the length at the last sync.
struct Undo {
    off_t offset;
    std::string bytes;
};
struct Unsynced {
    off_t sizeAtSync = -1;
    std::vector<Undo> undo;  // oldest first
};

std::mutex gLock;
long gEvents = 0;
std::map<std::string, Unsynced> gUnsynced;

// The path behind fd when it is one of the store's files.
bool StoreFile(int fd, std::string* path) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    const char* base = std::strrchr(target, '/');
    base = base ? base + 1 : target;
    const std::string& store = Settings().store;
    if (std::strncmp(base, store.c_str(), store.size()) != 0) return false;
    if (std::strcmp(base + store.size(), "-shm") == 0) return false;  // memory, not the disk's contents
    *path = target;
    return true;
}

off_t SizeOf(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? st.st_size : 0;
}

// Keeps what [offset, offset + length) holds now, so that a power cut can put it back; past the end of
// the file it was nothing, which a cut leaves as zeros.
void Remember(int fd, const std::string& path, off_t offset, size_t length) {
    Unsynced& u = gUnsynced[path];
    if (u.sizeAtSync < 0) u.sizeAtSync = SizeOf(fd);
    Undo undo{offset, std::string(length, '\0')};
    ssize_t got = ::pread(fd, undo.bytes.data(), length, offset);
    (void)got;  // short at the end of the file: the rest stays zero
    u.undo.push_back(std::move(undo));
}

void CutPower(bool keepSome) {
    static PwriteFn pwrite = Real<PwriteFn>("pwrite64");
    static TruncateFn truncate = Real<TruncateFn>("ftruncate64");
    std::mt19937 random(Settings().seed);
    for (auto& [path, u] : gUnsynced) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) continue;
        bool undoneAll = true;
        for (auto it = u.undo.rbegin(); it != u.undo.rend(); ++it) {
            if (keepSome && random() % 2) {
                undoneAll = false;
                continue;
            }
            if (pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset) < 0) break;
        }
        if (undoneAll && truncate(fd, u.sizeAtSync) != 0) {
            // The file keeps its length; what lies past the old end is what a cut may leave.
        }
        ::close(fd);
    }
}

void Trace(long n, const char* kind, const std::string& path, long long offset, long long length) {
    int fd = Settings().trace;
    if (fd < 0) return;
    static WriteFn write = Real<WriteFn>("write");
    const char* base = std::strrchr(path.c_str(), '/');
    char line[512];
    int len = std::snprintf(line, sizeof line, "%ld %s %s %lld %lld\n", n, kind,
                            base ? base + 1 : path.c_str(), offset, length);
    if (len > 0 && write(fd, line, static_cast<size_t>(len)) < 0) {
        // Nothing to be done: the tool sees a short trace and says so.
    }
}

enum class Kind { Write, Truncate, Sync };

// Counts one event on a store file and does what is asked at it; returns after anything but a kill. For
// kill-after, `after` is true on the second call, once the real call has been made.
struct Event {
    bool tracked = false;
    bool killAfter = false;
    std::string path;

    // An offset of -1 is the file's current position.
    Event(int fd, Kind kind, off_t offset, size_t length) {
        if (!StoreFile(fd, &path)) return;
        tracked = true;
        if (offset < 0) offset = ::lseek(fd, 0, SEEK_CUR);
        std::lock_guard<std::mutex> hold(gLock);
        const Config& c = Settings();
        long n = ++gEvents;
        static const char* names[] = {"write", "truncate", "sync"};
        Trace(n, names[static_cast<int>(kind)], path, offset, static_cast<long long>(length));
        if (n == c.at) {
            if (c.action == "kill") ::kill(::getpid(), SIGKILL);
            if (c.action == "power-cut" || c.action == "power-cut-some") {
                CutPower(c.action == "power-cut-some");
                ::kill(::getpid(), SIGKILL);
            }
            killAfter = c.action == "kill-after";
        }
        if (kind == Kind::Sync) return;  // forgotten once the call succeeds, in Synced
        if (c.action != "power-cut" && c.action != "power-cut-some") return;
        if (kind == Kind::Write) Remember(fd, path, offset, length);
        if (kind == Kind::Truncate) {
            off_t size = SizeOf(fd);
            if (size > offset) Remember(fd, path, offset, static_cast<size_t>(size - offset));
        }
    }
    void Synced(int result) {
        if (!tracked || result != 0) return;
        std::lock_guard<std::mutex> hold(gLock);
        gUnsynced.erase(path);
    }
    void Done() {
        if (killAfter) ::kill(::getpid(), SIGKILL);
    }
};

// Counts the call as an event on fd, makes it, and does what is asked at that event.
template <class Fn, class... Args>
auto Through(Fn real, int fd, Kind kind, off_t offset, size_t length, Args... args) {
    Event e(fd, kind, offset, length);
    auto result = real(args...);
    if (kind == Kind::Sync) e.Synced(static_cast<int>(result));
    e.Done();
    return result;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t length) {
    static WriteFn real = Real<WriteFn>("write");
    return Through(real, fd, Kind::Write, -1, length, fd, data, length);
}

ssize_t pwrite(int fd, const void* data, size_t length, off_t offset) {
    static PwriteFn real = Real<PwriteFn>("pwrite");
    return Through(real, fd, Kind::Write, offset, length, fd, data, length, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t length, off_t offset) {
    static PwriteFn real = Real<PwriteFn>("pwrite64");
    return Through(real, fd, Kind::Write, offset, length, fd, data, length, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static WritevFn real = Real<WritevFn>("writev");
    size_t length = 0;
    for (int i = 0; i < count; ++i) length += parts[i].iov_len;
    return Through(real, fd, Kind::Write, -1, length, fd, parts, count);
}

int ftruncate(int fd, off_t size) {
    static TruncateFn real = Real<TruncateFn>("ftruncate");
    return Through(real, fd, Kind::Truncate, size, 0, fd, size);
}

int ftruncate64(int fd, off_t size) {
    static TruncateFn real = Real<TruncateFn>("ftruncate64");
    return Through(real, fd, Kind::Truncate, size, 0, fd, size);
}

int fsync(int fd) {
    static SyncFn real = Real<SyncFn>("fsync");
    return Through(real, fd, Kind::Sync, 0, 0, fd);
}

int fdatasync(int fd) {
    static SyncFn real = Real<SyncFn>("fdatasync");
    return Through(real, fd, Kind::Sync, 0, 0, fd);
}

}  // extern "C"
