/*
 * Runs SQL over one libpq connection. Exec lays the parameters out in the parallel arrays libpq
 * expects, finds or creates a prepared statement for the SQL text and hands the result to Take,
 * which copies the rows and frees it. Failures become StorageError, while Broken tells the pool
 * whether the connection is worth keeping. Nothing here locks, so an object serves one thread at a
 * time.
 */
#include <libpq-fe.h>

#include <unordered_map>

#include "Sql.h"

namespace vtc {

// Sql.h does not declare this function, so the signature here must match the definition in
// SqlMigrate.cpp.
void RunMigrations(SqlConn& conn);

namespace {

class PostgresConn final : public SqlConn {
  public:
    using SqlConn::Exec;
    explicit PostgresConn(const std::string& url) {
        conn_ = PQconnectdb(url.c_str());
        // libpq returns an object even when connecting fails. The destructor does not run after a
        // throwing constructor, so it is freed here, once the message it owns has been copied.
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string msg = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw StorageError("cannot connect to PostgreSQL: " + msg);
        }
        // Our own notices (IF NOT EXISTS and the like) are not worth a log line each.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresConn() override { PQfinish(conn_); }

    SqlResult Exec(std::string_view sql, std::span<const SqlParam> params) override {
        std::vector<std::string> ints;
        // Without the reserve, growth could move the strings and leave the pointers already stored
        // in values dangling.
        ints.reserve(params.size());
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const auto& p : params) {
            if (p.kind == SqlParam::Kind::Null) {
                // A null pointer is how libpq marks SQL NULL; the length and format beside it are
                // ignored.
                values.push_back(nullptr);
                lengths.push_back(0);
            } else if (p.kind == SqlParam::Kind::Int) {
                ints.push_back(std::to_string(p.i));
                values.push_back(ints.back().c_str());
                lengths.push_back(static_cast<int>(ints.back().size()));
            } else {
                values.push_back(p.s.data());
                lengths.push_back(static_cast<int>(p.s.size()));
            }
            // Binary format for text sends the bytes as they are, without needing a terminator.
            formats.push_back(p.kind == SqlParam::Kind::Text ? 1 : 0);
        }
        const std::string& name = Prepared(sql);
        // The final 0 asks for results as text, so integers arrive as digits that ToInt can parse.
        PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                       lengths.data(), formats.data(), 0);
        return Take(res);
    }

    void Begin() override { Simple("BEGIN"); }
    void Commit() override { Simple("COMMIT"); }
    void Rollback() override {
        // An idle connection has no transaction to end, for instance after a failed BEGIN. The
        // result is not checked, so a rollback in a catch block does not replace the original
        // error.
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
    }
    void LockKey(std::string_view key) override {
        // The key is hashed to the 64-bit number that advisory locks use. Two keys with the same
        // hash would merely wait for each other.
        Exec("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {key});
    }
    void Migrate() override { RunMigrations(*this); }
    bool Broken() const override { return PQstatus(conn_) != CONNECTION_OK; }
    std::string_view Engine() const override { return "postgresql"; }

  private:
    const std::string& Prepared(std::string_view sql) {
        std::string key(sql);
        if (auto it = names_.find(key); it != names_.end()) return it->second;
        // Names run s0, s1 and so on. The entry is stored only after the server accepted the
        // statement, so a failed text is prepared afresh next time.
        std::string name = "s" + std::to_string(names_.size());
        Take(PQprepare(conn_, name.c_str(), key.c_str(), 0, nullptr));
        return names_.emplace(std::move(key), std::move(name)).first->second;
    }
    void Simple(const char* sql) { Take(PQexec(conn_, sql)); }

    SqlResult Take(PGresult* res) {
        auto status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // libpq may return no result at all, for example when out of memory; the message then
            // comes from the connection. PQclear accepts null.
            std::string msg = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
            PQclear(res);
            throw StorageError("postgresql: " + msg);
        }
        SqlResult out;
        int rows = PQntuples(res), cols = PQnfields(res);
        out.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            SqlRow row;
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(res, r, c))
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(
                        std::string(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c))));
            }
            out.rows.push_back(std::move(row));
        }
        const char* tuples = PQcmdTuples(res);
        // The count is an empty string for commands such as BEGIN, which gives 0; an UPDATE of
        // three rows gives "3".
        out.changes = tuples && *tuples ? std::stoll(tuples) : 0;
        PQclear(res);
        return out;
    }

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> names_;
};

}  // namespace

std::unique_ptr<SqlConn> OpenPostgres(const std::string& url) {
    return std::make_unique<PostgresConn>(url);
}

}  // namespace vtc
