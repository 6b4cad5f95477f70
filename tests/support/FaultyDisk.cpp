/*
 * Slips a layer between SQLite and its default file system. SQLite calls the plain functions here,
 * which turn its handle back into a File; writes, truncates and syncs then go through the
 * FaultyDisk, which may refuse them, while the other handle calls pass straight to the real
 * handle. While recording, the disk keeps, per path, the old bytes and old length of what changed,
 * drops them once that path is synced, and plays them back when the power goes. Every open handle
 * points at the FaultyDisk, so connections opened on it must be closed before it is destroyed.
 */
#include "support/FaultyDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vantorel::testing {
namespace {

// The file handle SQLite gets: ours in front, the real one right behind it.
struct File {
    // Must stay the first member: SQLite only holds a sqlite3_file pointer, and Of casts that back
    // to File.
    sqlite3_file base;
    FaultyDisk* disk;
    // Owned: made in Open, deleted in Close or when opening fails. It is a pointer because SQLite
    // hands over raw memory and runs no constructor or destructor on it.
    std::string* path;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

int Close(sqlite3_file* f) {
    File* file = Of(f);
    int rc = file->Real()->pMethods ? file->Real()->pMethods->xClose(file->Real()) : SQLITE_OK;
    delete file->path;
    return rc;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return Of(f)->disk->Write(Of(f)->Real(), *Of(f)->path, data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Of(f)->disk->Truncate(Of(f)->Real(), *Of(f)->path, size);
}
int Sync(sqlite3_file* f, int flags) {
    return Of(f)->disk->Sync(Of(f)->Real(), *Of(f)->path, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) {
    return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real());
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real());
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), deleteFlag);
}

// Version 2: the shared-memory index of the write-ahead log, but no memory-mapped reads, so that
// every write goes through Write.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
    sqlite3_vfs* real = static_cast<sqlite3_vfs*>(vfs->pNext);
    File* file = Of(f);
    // Stays null until the real open has succeeded. SQLite calls xClose on a handle whose methods
    // are set even after a failed open, and the path would then be deleted twice.
    file->base.pMethods = nullptr;
    file->disk = disk;
    // SQLite passes a null name for temporary files.
    file->path = new std::string(name ? name : "");
    int rc = real->xOpen(real, name, file->Real(), flags, outFlags);
    if (rc != SQLITE_OK) {
        delete file->path;
        return rc;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (static_cast<FaultyDisk*>(vfs->pAppData)->PowerIsOff()) return SQLITE_IOERR_DELETE;
    auto* real = static_cast<sqlite3_vfs*>(vfs->pNext);
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pNext);
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pNext);
    return real->xFullPathname(real, name, n, out);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    sqlite3_initialize();
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no SQLite file system");
    vfs_ = *real_;
    vfs_.iVersion = 1;  // the calls below are all it takes; the rest are the real ones'
    // SQLite allocates this many bytes per handle, which is what leaves room for the real handle
    // that Real() finds right behind ours.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "vantorel-faulty-disk";
    vfs_.pNext = reinterpret_cast<sqlite3_vfs*>(real_);
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    // The 1 makes this the default, so code that opens a database without naming a file system
    // gets it; the destructor hands that role back to real_.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

// Also turns the power back on and forgets earlier history, so one disk can go through several
// cuts.
void FaultyDisk::CutPowerAtSync(int n) {
    recording_ = true;
    off_ = false;
    cutAt_ = n;
    syncs_ = 0;
    history_.clear();
}

void FaultyDisk::Remember(sqlite3_file* real, const std::string& path, sqlite3_int64 offset,
                          sqlite3_int64 length) {
    FileHistory& h = history_[path];
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    // Only the first change after a sync sets the length; later ones would see a file that has
    // already grown or shrunk.
    if (h.sizeAtSync < 0) h.sizeAtSync = size;
    // Bytes past the present end have no old content to keep. Appending 4096 bytes to a 4096-byte
    // file saves nothing but the length, and cutting back to that length undoes it.
    const sqlite3_int64 end = std::min(size, offset + length);
    if (end <= offset) return;
    Undo undo{offset, std::string(static_cast<std::size_t>(end - offset), '\0')};
    real->pMethods->xRead(real, undo.bytes.data(), static_cast<int>(undo.bytes.size()), offset);
    h.undo.push_back(std::move(undo));
}

int FaultyDisk::Write(sqlite3_file* real, const std::string& path, const void* data, int amount,
                      sqlite3_int64 offset) {
    if (off_) return SQLITE_IOERR_WRITE;
    if (full_) return SQLITE_FULL;
    if (recording_) Remember(real, path, offset, amount);
    return real->pMethods->xWrite(real, data, amount, offset);
}

int FaultyDisk::Truncate(sqlite3_file* real, const std::string& path, sqlite3_int64 size) {
    if (off_) return SQLITE_IOERR_TRUNCATE;
    if (recording_) {
        sqlite3_int64 current = 0;
        real->pMethods->xFileSize(real, &current);
        // Shrinking loses the tail, so it is saved like an overwrite: going from 8192 to 4096
        // keeps the 4096 bytes from offset 4096.
        if (current > size) Remember(real, path, size, current - size);
    }
    return real->pMethods->xTruncate(real, size);
}

int FaultyDisk::Sync(sqlite3_file* real, const std::string& path, int flags) {
    if (off_) return SQLITE_IOERR_FSYNC;
    // syncs_ counts the successful ones so far, so with cutAt_ at 3 two syncs pass and the third
    // finds 2 + 1 == 3. A cutAt_ of 0 never matches.
    if (recording_ && cutAt_ > 0 && syncs_ + 1 == cutAt_) {
        off_ = true;
        LoseUnsyncedWrites();
        return SQLITE_IOERR_FSYNC;
    }
    int rc = real->pMethods->xSync(real, flags);
    if (rc == SQLITE_OK) {
        ++syncs_;
        // What is synced survives a cut, so this file starts a new history at its next change;
        // other files keep theirs.
        history_.erase(path);
    }
    return rc;
}

void FaultyDisk::LoseUnsyncedWrites() {
    for (auto& [path, h] : history_) {
        // Opened by path, outside SQLite, because the handles refuse writes by now. Without
        // O_CREAT, a file deleted since is skipped, not made again.
        int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // Newest first: if a spot went from A to B to C, the saved bytes are A then B, and only
        // writing B before A ends on A.
        for (auto it = h.undo.rbegin(); it != h.undo.rend(); ++it)
            if (::pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset) < 0) break;
        // Comes after the writes, which may have lengthened a file that was truncated; this also
        // drops whatever was appended since the sync.
        if (h.sizeAtSync >= 0 && ::ftruncate(fd, h.sizeAtSync) != 0) {
            // The file keeps its length; its contents past the old end are what a cut may leave.
        }
        ::close(fd);
    }
    history_.clear();
}

}  // namespace vantorel::testing
