#pragma once
// The storage interface: a connection that runs parameterised SQL written once for both engines
// ($1, $2 ... placeholders), and a bounded pool of them.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vtc {

struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SqlParam {
    enum class Kind { Null, Int, Text } kind;
    std::int64_t i = 0;
    std::string_view s;
    SqlParam(std::nullptr_t) : kind(Kind::Null) {}
    SqlParam(std::int64_t v) : kind(Kind::Int), i(v) {}
    SqlParam(int v) : kind(Kind::Int), i(v) {}
    SqlParam(std::string_view v) : kind(Kind::Text), s(v) {}
    SqlParam(const std::string& v) : kind(Kind::Text), s(v) {}
    SqlParam(const char* v) : kind(Kind::Text), s(v) {}
};

using SqlRow = std::vector<std::optional<std::string>>;

struct SqlResult {
    std::vector<SqlRow> rows;
    std::int64_t changes = 0;
    bool empty() const { return rows.empty(); }
};

std::int64_t ToInt(const std::optional<std::string>& v);

class SqlConn {
  public:
    virtual ~SqlConn() = default;
    virtual SqlResult Exec(std::string_view sql, std::span<const SqlParam> params) = 0;
    SqlResult Exec(std::string_view sql, std::initializer_list<SqlParam> params = {}) {
        return Exec(sql, std::span<const SqlParam>(params.begin(), params.size()));
    }
    // A transaction that will write: SQLite takes the write lock at once (BEGIN IMMEDIATE).
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Inside a transaction: waits for and holds a lock on `key` until commit (no-op where the
    // whole transaction already holds the database's only write lock).
    virtual void LockKey(std::string_view key) = 0;
    // Runs the schema migrations that are missing, under a lock that other processes respect.
    virtual void Migrate() = 0;
    virtual bool Broken() const = 0;
    virtual std::string_view Engine() const = 0;
};

class SqlPool {
  public:
    using Factory = std::function<std::unique_ptr<SqlConn>()>;
    SqlPool(Factory factory, int size);

    class Lease {
      public:
        Lease(SqlPool& pool, std::unique_ptr<SqlConn> conn) : pool_(&pool), conn_(std::move(conn)) {}
        Lease(Lease&&) = default;
        ~Lease();
        SqlConn* operator->() { return conn_.get(); }
        SqlConn& operator*() { return *conn_; }

      private:
        SqlPool* pool_;
        std::unique_ptr<SqlConn> conn_;
    };
    Lease Acquire();

  private:
    Factory factory_;
    int capacity_;
    int created_ = 0;
    std::vector<std::unique_ptr<SqlConn>> idle_;
    std::mutex mutex_;
    std::condition_variable cv_;
};

// Opens the pool the storage URL names: "sqlite:PATH" or "postgresql://...".
std::unique_ptr<SqlPool> OpenStorage(const std::string& url, int poolSize);
std::unique_ptr<SqlConn> OpenSqlite(const std::string& path);
std::unique_ptr<SqlConn> OpenPostgres(const std::string& url);

// Versioned schema, the same for both engines; entry i is version i + 1.
const std::vector<std::string>& Migrations();

}  // namespace vtc
