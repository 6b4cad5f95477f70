#pragma once
// An exclusive hold on a data folder for as long as the app runs, so that two instances never write
// over each other's saves. The lock is the kernel's (flock on a lock file): it goes with the process,
// also when it is killed, so a crash never leaves the folder locked.
#include <filesystem>
#include <memory>
#include <string>

namespace vt {

class FolderLock {
  public:
    enum class Outcome { Taken, HeldByAnother, Failed };

    // Takes the lock on `folder`; on HeldByAnother or Failed, *error says why and no lock is returned.
    static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, Outcome* outcome,
                                            std::string* error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace vt
