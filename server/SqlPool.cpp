/*
 * Opens storage from a URL and lends out its connections. Acquire reuses an idle connection, opens
 * one while below capacity, or waits until a Lease ends and gives its place back. The mutex guards
 * the idle list and created_, which counts idle, leased and opening connections alike. The pool
 * must outlive its leases.
 */
#include <charconv>

#include "Sql.h"

namespace vtc {

// Null, text without leading digits and values out of range all give 0; "12ab" gives 12.
std::int64_t ToInt(const std::optional<std::string>& v) {
    std::int64_t out = 0;
    if (v) std::from_chars(v->data(), v->data() + v->size(), out);
    return out;
}

SqlPool::SqlPool(Factory factory, int size) : factory_(std::move(factory)), capacity_(size) {}

SqlPool::Lease SqlPool::Acquire() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return !idle_.empty() || created_ < capacity_; });
    if (!idle_.empty()) {
        auto conn = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(conn));
    }
    // The place is counted before unlocking, so a slow connect blocks nobody and the capacity
    // still holds. A failed connect gives it back.
    ++created_;
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        lock.lock();
        --created_;
        cv_.notify_one();
        throw;
    }
}

SqlPool::Lease::~Lease() {
    if (!pool_) return;
    std::lock_guard lock(pool_->mutex_);
    if (conn_ && !conn_->Broken()) {
        pool_->idle_.push_back(std::move(conn_));
    } else {
        --pool_->created_;  // a broken connection is dropped; the next Acquire opens a new one
    }
    pool_->cv_.notify_one();
}

std::unique_ptr<SqlPool> OpenStorage(const std::string& url, int poolSize) {
    if (url.rfind("sqlite:", 0) == 0) {
        std::string path = url.substr(7);
        if (path.rfind("//", 0) == 0) path = path.substr(2);
        if (path.empty()) throw StorageError("storage: sqlite: needs a path");
        // One connection migrates before the others open, so they all see the schema.
        OpenSqlite(path)->Migrate();
        return std::make_unique<SqlPool>([path] { return OpenSqlite(path); }, poolSize);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        OpenPostgres(url)->Migrate();
        return std::make_unique<SqlPool>([url] { return OpenPostgres(url); }, poolSize);
    }
    throw StorageError("storage: expected sqlite:PATH or postgresql://...");
}

}  // namespace vtc
