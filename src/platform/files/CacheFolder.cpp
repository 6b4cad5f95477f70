/*
 * Finds the user's cache folder, makes sure nobody else can get into it, and writes and names the
 * files kept there. CacheFolder picks the base path and hands it to PrivateFolder, where an empty
 * path means no usable folder; the other functions work on their arguments alone.
 */
#include "platform/files/CacheFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/prefs/DataFolder.h"

namespace vt {
namespace fs = std::filesystem;

fs::path PrivateFolder(const fs::path& folder) {
    if (folder.empty() || !EnsureFolder(folder, nullptr)) return {};
    struct stat st {};
    // A link, another user's folder or one others may write to could hand us files we did not make.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    // 077 masks the group and other bits: 0755 leaves 055 and is narrowed to 0700, while 0700
    // leaves 0 and needs no chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
    return folder;
}

fs::path CacheFolder() {
    // A relative XDG_CACHE_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    fs::path base = xdg && *xdg == '/' ? fs::path(xdg) : HomeFolder() / ".cache";
    return PrivateFolder(base / "vantorel");
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    std::string temp = file.string() + ".XXXXXX";
    // The X's are replaced in place, so temp then holds the real name that rename and unlink need.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (std::string_view rest = bytes; ok && !rest.empty();) {
        ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

std::uint64_t ContentHash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace vt
