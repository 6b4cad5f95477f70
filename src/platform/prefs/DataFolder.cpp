/*
 * Works out the data and cache folders from the environment, with the password database as a
 * fallback for the home folder, and creates folders private to the user. The default paths are
 * only computed; a caller has to pass them to one of the Ensure functions before they are sure to
 * exist.
 */
#include "platform/prefs/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vt {
namespace fs = std::filesystem;

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // getpwuid_r puts the strings that pw points to in this buffer, so pw_dir must be copied into
    // the returned path before it goes.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return fs::current_path();
}

fs::path DefaultDataFolder() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "vantorel";
    return HomeFolder() / ".local" / "share" / "vantorel";
}

fs::path DefaultCacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "vantorel";
    return HomeFolder() / ".cache" / "vantorel";
}

bool EnsureFolder(const fs::path& folder, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (folder.empty()) {
        *error = "no folder given";
        return false;
    }
    // Walk down from the root so that every folder made here gets 0700 at
    // creation, with no window in which it is readable by others.
    fs::path current;
    for (const fs::path& part : folder.lexically_normal()) {
        if (part.empty()) continue;
        current /= part;
        // EEXIST also comes back for a plain file. One in the middle of the path makes the next
        // mkdir fail; one at the end is caught by the folder check after the loop. Folders already
        // there keep their mode.
        if (::mkdir(current.c_str(), 0700) == 0 || errno == EEXIST) continue;
        *error = "cannot create " + current.string() + ": " + std::strerror(errno);
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        *error = folder.string() + " exists but is not a folder";
        return false;
    }
    return true;
}

bool EnsurePrivateFolder(const fs::path& folder, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (!EnsureFolder(folder, error)) return false;
    // lstat looks at a link itself, where EnsureFolder's check follows it, so a path ending in a
    // link's name fails the S_ISDIR test below.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        *error = "cannot read " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        *error = folder.string() + " is not a folder of this user";
        return false;
    }
    // Reached only once the owner is known to be this user. A mode of 0755 is changed to 0700;
    // 0700 needs no call.
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
        *error = "cannot make " + folder.string() + " private: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace vt
