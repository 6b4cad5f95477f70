/*
 * Opens or creates a lock file in the folder and takes a non-blocking exclusive flock on it, which
 * the returned object holds until it is destroyed. The file itself stays behind, so its presence
 * does not mean that the folder is locked.
 */
#include "platform/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vt {

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, Outcome* outcome,
                                             std::string* error) {
    const std::filesystem::path file = folder / "vantorel.lock";
    // O_CLOEXEC matters: a flock belongs to the open file, so a program started with an inherited
    // descriptor would keep the folder locked after this one ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *outcome = Outcome::Failed;
        *error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Kept because close may change errno.
        int saved = errno;
        ::close(fd);
        *outcome = saved == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Failed;
        *error = saved == EWOULDBLOCK
                     ? "Vantorel is already running with the data folder " + folder.string() +
                           ". Use that window, or start this one with another --data-dir."
                     : "cannot lock " + file.string() + ": " + std::strerror(saved);
        return nullptr;
    }
    *outcome = Outcome::Taken;
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

}  // namespace vt
