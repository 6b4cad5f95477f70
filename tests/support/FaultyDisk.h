#pragma once
// SQLite's own file system with the faults of a real disk switched on at will, installed as the
// process's default for as long as it lives: every store the app opens meanwhile runs on it.
//
// - Full: every write fails as it does when the disk has no room left (SQLITE_FULL).
// - Power cut: from now on, writes are remembered until they are synced. CutPowerAtSync(n) lets n - 1
//   syncs through; at the n-th one the machine loses power: that sync and everything after it fails,
//   and every write not yet synced is undone on the files, as a power cut leaves them.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantorel::testing {

class FaultyDisk {
  public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void SetFull(bool full) { full_ = full; }
    // Starts remembering unsynced writes; the power goes at the n-th sync from now (0: never).
    void CutPowerAtSync(int n);
    bool PowerIsOff() const { return off_; }
    // Syncs that reached the disk since the last CutPowerAtSync.
    int Syncs() const { return syncs_; }

    // Used by the file methods.
    struct Undo {
        std::int64_t offset;
        std::string bytes;
    };
    struct FileHistory {
        std::int64_t sizeAtSync = -1;  // -1: not changed since its last sync
        std::vector<Undo> undo;        // newest last
    };
    int Write(sqlite3_file* real, const std::string& path, const void* data, int amount,
              sqlite3_int64 offset);
    int Truncate(sqlite3_file* real, const std::string& path, sqlite3_int64 size);
    int Sync(sqlite3_file* real, const std::string& path, int flags);

  private:
    void Remember(sqlite3_file* real, const std::string& path, sqlite3_int64 offset, sqlite3_int64 length);
    // Puts every file back as it was at its last sync.
    void LoseUnsyncedWrites();

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    bool full_ = false;
    bool recording_ = false;
    bool off_ = false;
    int cutAt_ = 0;
    int syncs_ = 0;
    std::map<std::string, FileHistory> history_;
};

}  // namespace vantorel::testing
