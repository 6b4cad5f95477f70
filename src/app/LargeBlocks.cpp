// The app's operator new: large blocks (the saved state's text, its records, the JSON parser's
// buffers) are asked to be backed by huge pages. On a virtual machine every first touch of a 4 KiB
// page is a costly fault; a long history touches tens of megabytes of fresh memory at start-up, and
// 2 MiB pages make that a few dozen faults instead of thousands. Only whole 2 MiB stretches inside a
// block are advised, so a block holds no more memory than it did; freeing is malloc's as before.
// SQLite, which assembles a long text from its pages in a block of its own, is given the same.
#include "app/LargeBlocks.h"

#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = 2 * kHugePage;

void* Allocate(std::size_t size) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p && size >= kLargeBlock) {
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
        const std::uintptr_t to = (start + size) & ~(kHugePage - 1);
        // Advice only: where the kernel has no huge pages to give, the block is as before.
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
    return p;
}

void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

// SQLite asks its allocator for a block's size: it is kept in front of the block.
constexpr std::size_t kHeader = 16;

void* SqliteMalloc(int size) {
    if (size <= 0) return nullptr;
    auto* p = static_cast<unsigned char*>(Allocate(static_cast<std::size_t>(size) + kHeader));
    if (!p) return nullptr;
    std::memcpy(p, &size, sizeof size);
    return p + kHeader;
}
void SqliteFree(void* p) {
    if (p) std::free(static_cast<unsigned char*>(p) - kHeader);
}
int SqliteSize(void* p) {
    int size = 0;
    if (p) std::memcpy(&size, static_cast<unsigned char*>(p) - kHeader, sizeof size);
    return size;
}
void* SqliteRealloc(void* p, int size) {
    if (!p) return SqliteMalloc(size);
    void* grown = SqliteMalloc(size);
    if (!grown) return nullptr;  // SQLite keeps the old block
    std::memcpy(grown, p, static_cast<std::size_t>(std::min(size, SqliteSize(p))));
    SqliteFree(p);
    return grown;
}
int SqliteRoundup(int size) {
    return (size + 7) & ~7;
}
int SqliteInit(void*) {
    return SQLITE_OK;
}
void SqliteShutdown(void*) {}

}  // namespace

namespace vantorel {

void UseLargeBlocksInSqlite() {
    static const sqlite3_mem_methods methods{&SqliteMalloc,  &SqliteFree, &SqliteRealloc,  &SqliteSize,
                                             &SqliteRoundup, &SqliteInit, &SqliteShutdown, nullptr};
    // Before SQLite's first use; later it refuses and keeps its own, which is only slower.
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
}

}  // namespace vantorel

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
