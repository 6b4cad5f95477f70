/*
 * Brings a database to the newest schema by running the scripts it lacks, in order, and recording
 * each one. Any failure rolls the whole run back and is rethrown.
 */
#include "Clock.h"
#include "Sql.h"

namespace vtc {

// Shared by both engines: one transaction holding the "schema" lock, so that processes starting
// together apply each version once.
void RunMigrations(SqlConn& conn) {
    conn.Begin();
    try {
        // Taken before the table is created, because simultaneous CREATE TABLE IF NOT EXISTS
        // statements can collide in PostgreSQL.
        conn.LockKey("schema");
        conn.Exec(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT "
            "NOT NULL)");
        // An empty table gives 0, so every script runs. With version 1 recorded and two scripts,
        // the loop starts at index 1 and records version 2.
        auto current =
            ToInt(conn.Exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").rows.at(0).at(0));
        const auto& all = Migrations();
        for (std::size_t v = static_cast<std::size_t>(current); v < all.size(); ++v) {
            std::string_view script = all[v];
            while (!script.empty()) {
                auto end = script.find(";\n");
                auto statement = script.substr(0, end);
                if (statement.find_first_not_of(" \n") != std::string_view::npos) conn.Exec(statement);
                script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 2);
            }
            conn.Exec("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                      {static_cast<std::int64_t>(v + 1), Clock().Now()});
        }
        conn.Commit();
    } catch (...) {
        conn.Rollback();
        throw;
    }
}

}  // namespace vtc
