/*
 * Runs SQL over one SQLite handle. Exec prepares each distinct text once, keeps the statement in
 * cache_, binds the parameters, steps through the rows into memory and resets the statement for
 * its next use. Writers queue at BEGIN IMMEDIATE, which is why LockKey has nothing to do.
 */
#include <sqlite3.h>

#include <unordered_map>

#include "Sql.h"

namespace vtc {

void RunMigrations(SqlConn& conn);

namespace {

// "$1" becomes "?1": SQLite binds ?NNN to exactly that index, as PostgreSQL does $NNN.
std::string ToSqlite(std::string_view sql) {
    // "$1, $12" becomes "?1, ?12". Quotes are not recognised, so a literal in the SQL must not
    // contain a dollar sign followed by a digit.
    std::string out(sql);
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '?';
    return out;
}

class SqliteConn final : public SqlConn {
  public:
    using SqlConn::Exec;
    explicit SqliteConn(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the handle: threads may use it in turn, as
        // through the pool, but not at once.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // A failed open usually still leaves a handle to close, and the message must be copied
            // before that. Closing null does nothing.
            sqlite3_close(db_);
            throw StorageError("cannot open " + path + ": " + msg);
        }
        sqlite3_busy_timeout(db_, 10000);
        // A write is reported only once it is on disk: WAL with a sync at every commit.
        Run("PRAGMA journal_mode=WAL");
        Run("PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection, and the schema's REFERENCES clauses are not
        // enforced without it.
        Run("PRAGMA foreign_keys=ON");
    }
    ~SqliteConn() override {
        // Statements go first, because sqlite3_close refuses to close a handle that still has
        // some.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    SqlResult Exec(std::string_view sql, std::span<const SqlParam> params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        // A cached statement keeps its old bindings through a reset, so without the clear a
        // parameter left out now would reuse an earlier value.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const auto& p = params[i];
            int idx = static_cast<int>(i + 1);
            // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the text, so the
            // statement keeps no pointer into the caller's memory.
            int rc = p.kind == SqlParam::Kind::Null  ? sqlite3_bind_null(stmt, idx)
                     : p.kind == SqlParam::Kind::Int ? sqlite3_bind_int64(stmt, idx, p.i)
                                                     : sqlite3_bind_text64(stmt, idx, p.s.data(), p.s.size(),
                                                                           SQLITE_TRANSIENT, SQLITE_UTF8);
            if (rc != SQLITE_OK) Fail("bind");
        }
        SqlResult result;
        int cols = sqlite3_column_count(stmt);
        while (true) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // Ends the failed run, so that the cached statement does not stay active and hold
                // locks.
                sqlite3_reset(stmt);
                Fail("step");
            }
            SqlRow row;
            row.reserve(static_cast<std::size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                } else {
                    // The text is fetched before its size, because fetching may convert the value:
                    // the integer 42 becomes "42" with 2 bytes. The pointer lasts only until the
                    // next step, hence the copy.
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.emplace_back(
                        std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
        // Meaningful only after INSERT, UPDATE or DELETE; other statements leave the previous
        // count in place.
        result.changes = sqlite3_changes(db_);
        sqlite3_reset(stmt);
        return result;
    }

    void Begin() override { Run("BEGIN IMMEDIATE"); }
    void Commit() override { Run("COMMIT"); }
    void Rollback() override {
        // SQLite ends a transaction by itself after some errors, and autocommit is then on again,
        // so there is nothing to roll back.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void LockKey(std::string_view) override {}  // BEGIN IMMEDIATE already holds the only write lock
    void Migrate() override { RunMigrations(*this); }
    bool Broken() const override { return false; }
    std::string_view Engine() const override { return "sqlite"; }

  private:
    sqlite3_stmt* Prepare(std::string_view sql) {
        std::string key(sql);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        std::string text = ToSqlite(sql);
        sqlite3_stmt* stmt = nullptr;
        // Compiles only the first statement of a text, so a script must be split before it comes
        // here.
        if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK)
            Fail("prepare");
        cache_.emplace(std::move(key), stmt);
        return stmt;
    }
    void Run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }
    [[noreturn]] void Fail(const char* what) {
        throw StorageError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<SqlConn> OpenSqlite(const std::string& path) {
    return std::make_unique<SqliteConn>(path);
}

}  // namespace vtc
